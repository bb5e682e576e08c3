// Headless Chromium for the browser tests and bench/web/fps.mjs, drawing WebGL 2 with the same
// software rasteriser as the desktop build under Xvfb where it can: ANGLE over Mesa's EGL
// (surfaceless, so llvmpipe), which Chromium blocks for an unknown GPU unless told otherwise.
// Where that gives no WebGL 2, ANGLE's own SwiftShader. SG_WEB_RASTERISER=egl or =swiftshader
// asks for one outright. The launch says which one draws (WebGL's unmasked renderer string; on a
// machine with a GPU, EGL is the GPU's driver).

const backends = {
  egl: ['--use-angle=gl-egl', '--ignore-gpu-blocklist'],
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
};

async function rendererOf(browser) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return null;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    });
  } finally {
    await page.close();
  }
}

// {browser, rasteriser: 'egl' | 'swiftshader', renderer: the unmasked renderer string}
export async function launchChromium(puppeteer, {executablePath, args = [], log = console.log} = {}) {
  const wanted = process.env.SG_WEB_RASTERISER;
  const order = wanted ? [wanted] : ['egl', 'swiftshader'];
  // Mesa's llvmpipe in the GPU process mallocs and frees buffers as it draws; Chromium's
  // allocator hands each emptied span back to the system at once (12 000 madvise calls a second
  // in the tour, each a TLB shoot-down on every core) unless it keeps a larger ring of empty
  // spans. glibc's malloc in the desktop build keeps such memory of its own accord.
  const base = ['--enable-features=PartitionAllocLargeEmptySlotSpanRing', ...args];
  if (process.getuid && process.getuid() === 0) base.push('--no-sandbox');  // Chromium refuses root otherwise
  for (const rasteriser of order) {
    if (!backends[rasteriser]) throw new Error(`SG_WEB_RASTERISER=${rasteriser}: egl or swiftshader`);
    const browser = await puppeteer.launch({executablePath, headless: true, args: [...base, ...backends[rasteriser]]});
    const renderer = await rendererOf(browser);
    if (renderer) {
      // Named after what drew, not what was asked for: Chromium may fall back on its own.
      const drew = /SwiftShader/i.test(renderer) ? 'swiftshader' : 'egl';
      log(`chromium: WebGL 2 through ${drew === 'egl' ? 'ANGLE over EGL' : 'ANGLE SwiftShader'}: ${renderer}`);
      return {browser, rasteriser: drew, renderer};
    }
    await browser.close();
    log(`chromium: no WebGL 2 with ${rasteriser}${order.length > 1 ? '; trying the next rasteriser' : ''}`);
  }
  throw new Error('chromium: no WebGL 2 with any rasteriser');
}
