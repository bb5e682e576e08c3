// The browser's side of the engine's web platform: the WebXR session, the phone's orientation
// sensor, and the settings folder in IndexedDB. C++ calls the sg_web_* functions; the browser's
// events come back through the exported _sg_web_* functions of BrowserXR and SettingsSync.
//
// WebXR is right-handed with −z forward, the engine left-handed with +z forward: every pose and
// matrix is mirrored through z on its way in (S·M·S for transforms, P·S for projections).

var LibrarySpaceGaze = {
  $SG: {
    owner: 0,        // the BrowserXR object, handed back on every call into C++
    buf: 0,          // its exchange buffer (floats, see BrowserXR.h for the layout)
    supported: false,
    wanted: false,
    state: 0,        // 0 idle, 1 asking, 2 running, 3 refused or ended (until no longer wanted)
    session: null,
    space: null,
    endingByUs: false,
    askAgain: false,  // the session ended for want of a layer: the next press asks for a new one
    depth: [0, 0],
    orientation: null,  // the last deviceorientation quaternion, left-handed
    readied: false,     // full screen and the sensor asked for (SG.ready), once a page
    framebuffers: [],

    event: function (code, text) {
      var ptr = 0;
      if (text) {
        var n = lengthBytesUTF8(text) + 1;
        ptr = _malloc(n);
        stringToUTF8(text, ptr, n);
      }
      Module['_sg_web_xr_event'](SG.owner, code, ptr);
      if (ptr) _free(ptr);
    },

    request: function () {
      if (SG.state !== 0) return;
      if (!navigator.xr || !SG.supported) {
        SG.state = 3;
        SG.event(5, navigator.xr ? 'this browser offers no immersive-vr session' : 'this browser has no WebXR');
        return;
      }
      SG.state = 1;
      var gl = GL.currentContext.GLctx;
      navigator.xr.requestSession('immersive-vr', {optionalFeatures: ['local']}).then(function (session) {
        return (gl.makeXRCompatible ? gl.makeXRCompatible() : Promise.resolve()).then(function () {
          session.updateRenderState({baseLayer: new XRWebGLLayer(session, gl)});
          return session.requestReferenceSpace('local').catch(function () {
            return session.requestReferenceSpace('viewer');
          });
        }).then(function (space) {
          SG.session = session;
          SG.space = space;
          SG.state = 2;
          SG.endingByUs = false;
          SG.depth = [0, 0];
          session.addEventListener('select', function () { SG.event(3, null); });
          session.addEventListener('end', function () {
            SG.session = null;
            SG.state = SG.wanted && !SG.askAgain ? 3 : 0;
            SG.askAgain = false;
            SG.event(SG.endingByUs ? 4 : 2, null);
          });
          SG.event(0, null);
          session.requestAnimationFrame(SG.frame);
          if (!SG.wanted) SG.end();
        }, function (e) {
          session.end();
          throw e;
        });
      }).catch(function (e) {
        SG.state = 3;
        SG.event(1, (e && e.message) || String(e));
      });
    },

    // VR mode without a WebXR session: full screen, landscape, and the orientation sensor's
    // permission (iOS asks for it), all of which want the player's gesture. Once a page.
    ready: function () {
      if (SG.readied) return;
      SG.readied = true;
      var ask = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
      if (typeof ask === 'function') ask.call(DeviceOrientationEvent).catch(function () {});
      var canvas = Module['canvas'];
      if (canvas && canvas.requestFullscreen && !document.fullscreenElement) {
        canvas.requestFullscreen().then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () {});
      }
    },

    end: function () {
      if (!SG.session) return;
      SG.endingByUs = true;
      SG.session.end().catch(function () {});
    },

    framebufferName: function (fb) {
      if (!fb) return 0;  // the canvas itself (emulators, some browsers)
      for (var i = 0; i < SG.framebuffers.length; ++i)
        if (SG.framebuffers[i].fb === fb) return SG.framebuffers[i].name;
      var name = GL.getNewId(GL.framebuffers);
      fb.name = name;
      GL.framebuffers[name] = fb;
      SG.framebuffers.push({fb: fb, name: name});
      return name;
    },

    frame: function (time, frame) {
      var session = frame.session;
      if (session !== SG.session) return;
      session.requestAnimationFrame(SG.frame);
      var layer = session.renderState.baseLayer;
      var f = HEAPF32, b = SG.buf >> 2;
      var near = f[b + 88], far = f[b + 89];
      if (near > 0 && far > near && (near !== SG.depth[0] || far !== SG.depth[1])) {
        SG.depth = [near, far];
        session.updateRenderState({depthNear: near, depthFar: far});
      }
      var pose = frame.getViewerPose(SG.space);
      f[b + 4] = 0;
      if (pose && layer) {
        var o = pose.transform.orientation;
        f[b] = -o.x; f[b + 1] = -o.y; f[b + 2] = o.z; f[b + 3] = o.w;
        var head = pose.transform.matrix;
        var n = Math.min(pose.views.length, 2);
        for (var v = 0; v < n; ++v) {
          var view = pose.views[v];
          var base = b + 8 + v * 40;
          var vp = layer.getViewport(view);
          f[base] = vp.x; f[base + 1] = vp.y; f[base + 2] = vp.width; f[base + 3] = vp.height;
          // head to eye = inverse(eye in the world) · head in the world, mirrored.
          var inv = view.transform.inverse.matrix;
          for (var c = 0; c < 4; ++c) {
            for (var r = 0; r < 4; ++r) {
              var s = 0;
              for (var k = 0; k < 4; ++k) s += inv[k * 4 + r] * head[c * 4 + k];
              f[base + 4 + c * 4 + r] = ((r === 2) !== (c === 2)) ? -s : s;
            }
          }
          var p = view.projectionMatrix;
          for (var i = 0; i < 16; ++i) f[base + 20 + i] = (i >= 8 && i < 12) ? -p[i] : p[i];
        }
        f[b + 4] = n;
        f[b + 5] = layer.framebufferWidth;
        f[b + 6] = layer.framebufferHeight;
      }
      Module['_sg_web_xr_frame'](SG.owner, layer ? SG.framebufferName(layer.framebuffer) : 0);
    },

    // deviceorientation → the phone's rotation as a camera looking out of its back, with the
    // screen turned as the page is (landscape in a viewer).
    onOrientation: function (e) {
      if (e.alpha === null || e.beta === null || e.gamma === null) return;
      var d = Math.PI / 180;
      var x = e.beta * d, y = e.alpha * d, z = -e.gamma * d;
      var c1 = Math.cos(x / 2), c2 = Math.cos(y / 2), c3 = Math.cos(z / 2);
      var s1 = Math.sin(x / 2), s2 = Math.sin(y / 2), s3 = Math.sin(z / 2);
      // Euler order YXZ (right-handed).
      var q = [s1 * c2 * c3 + c1 * s2 * s3, c1 * s2 * c3 - s1 * c2 * s3,
               c1 * c2 * s3 - s1 * s2 * c3, c1 * c2 * c3 + s1 * s2 * s3];
      var mul = function (a, b) {
        return [a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]];
      };
      q = mul(q, [-Math.SQRT1_2, 0, 0, Math.SQRT1_2]);  // the camera looks out of the back
      var angle = ((screen.orientation && screen.orientation.angle) || window.orientation || 0) * d;
      q = mul(q, [0, 0, Math.sin(-angle / 2), Math.cos(-angle / 2)]);
      SG.orientation = [-q[0], -q[1], q[2], q[3]];
    },
  },

  sg_web_xr_init__deps: ['$SG', '$GL', 'malloc', 'free'],
  sg_web_xr_init: function (owner, buf) {
    SG.owner = owner;
    SG.buf = buf;
    if (navigator.xr && navigator.xr.isSessionSupported) {
      navigator.xr.isSessionSupported('immersive-vr').then(function (ok) { SG.supported = ok; },
                                                           function () { SG.supported = false; });
    }
    // A session may only start from the player's gesture; each press is one. Without WebXR a
    // tap anywhere on the game is the viewer's button (a magnet click), and the first readies
    // the phone for its viewer if the choice that started VR play could not.
    var onGesture = function (e) {
      if (!SG.wanted || !e.isTrusted) return;
      if (SG.state === 0) SG.request();
      if (SG.state === 3) SG.ready();
      if (e.type === 'pointerup' && SG.state !== 2 && e.target === Module['canvas']) SG.event(3, null);
    };
    ['pointerup', 'touchend', 'keyup'].forEach(function (t) { window.addEventListener(t, onGesture, true); });
    window.addEventListener('deviceorientation', SG.onOrientation, true);
  },

  // The game's VR mode is on (or off): a session is asked for at once when the page has the
  // player's activation (the choice on the mode chooser that started VR play, a few frames ago),
  // else at the next press; without WebXR the same activation readies the phone for its viewer.
  // Off ends a running session.
  sg_web_xr_want__deps: ['$SG'],
  sg_web_xr_want: function (on) {
    SG.wanted = !!on;
    if (SG.wanted) {
      var active = navigator.userActivation ? navigator.userActivation.isActive : false;
      if (active) {
        SG.request();
        if (SG.state === 3) SG.ready();
      }
    } else {
      if (SG.state === 3) SG.state = 0;
      SG.end();
    }
  },

  // The page's WebGL context is back after a loss, before anything is made on it. Every name the
  // GL layer still maps belongs to the lost context: forgotten, so its dead objects go. A running
  // WebXR session gets a layer on the restored context, the old one having died with it (and the
  // context's XR compatibility too). Where no layer can be had, the session ends, the game's own
  // stereo takes over, and the next press asks for a session again.
  sg_web_gl_restored__deps: ['$SG', '$GL'],
  sg_web_gl_restored: function () {
    [GL.buffers, GL.programs, GL.framebuffers, GL.renderbuffers, GL.textures, GL.shaders, GL.vaos,
     GL.queries, GL.samplers, GL.transformFeedbacks, GL.syncs].forEach(function (table) {
      for (var i = 0; i < table.length; ++i) table[i] = null;
    });
    SG.framebuffers = [];
    var session = SG.session, gl = GL.currentContext && GL.currentContext.GLctx;
    if (!session || !gl) return;
    (gl.makeXRCompatible ? gl.makeXRCompatible() : Promise.resolve()).then(function () {
      if (session === SG.session) session.updateRenderState({baseLayer: new XRWebGLLayer(session, gl)});
    }).catch(function (e) {
      if (session !== SG.session) return;
      SG.event(6, (e && e.message) || String(e));
      SG.askAgain = true;
      SG.end();
    });
  },

  // 1 and the quaternion written to out[0..3] when the orientation sensor has reported.
  sg_web_orientation__deps: ['$SG'],
  sg_web_orientation: function (out) {
    if (!SG.orientation) return 0;
    var b = out >> 2;
    for (var i = 0; i < 4; ++i) HEAPF32[b + i] = SG.orientation[i];
    return 1;
  },
};

autoAddDeps(LibrarySpaceGaze, '$SG');
mergeInto(LibraryManager.library, LibrarySpaceGaze);
