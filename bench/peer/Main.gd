# One frame of the space combat, headless: the battle built as a Godot developer would (nodes
# with scripts, Area triggers for rocks, fighters and their bolts, a KinematicBody craft with
# move_and_slide, ray queries for the gaze and the fighters' line of sight, pools made up
# front), run at 50 frames and 50 physics steps a second by --fixed-fps 50. A scripted look
# turns the head to the nearest fighter every half second. The time of a frame is the engine's
# whole iteration: the span between the starts of two successive idle passes (this node
# processes first), which holds the physics step with its callbacks, the idle pass, the
# transform and message flushes and the (dummy) visual and audio servers.
extends Node

const FIGHTERS = 10
const PLAYER_BOLTS = 12
const ENEMY_BOLTS = 32
const EXPLOSIONS = 10
const FIGHTER_SCALE = 22.0
const RADAR_RADIUS = 0.16
const RADAR_SCALE = 750.0 / RADAR_RADIUS
const AIM_EVERY = 25

var asteroid_count := 100
var warm_up := 500
var timed := 1500
var frame := 0
var last := 0
var samples := []
var craft
var head: Camera
var enemies := []


func env_int(name: String, fallback: int) -> int:
	var v = OS.get_environment(name)
	return int(v) if v != "" else fallback


func _ready():
	process_priority = -100
	seed(1)
	asteroid_count = env_int("PEER_ASTEROIDS", 100)
	warm_up = env_int("PEER_WARMUP", 500)
	timed = env_int("PEER_FRAMES", 1500)
	Game.make_sounds()
	build()


func _process(_delta):
	var now = OS.get_ticks_usec()
	if frame > warm_up:
		samples.append(now - last)
	last = now
	frame += 1
	Game.health = 100
	if frame % AIM_EVERY == 1:
		aim_at_nearest_fighter()
	if frame == warm_up + timed + 1:
		report()
		get_tree().quit()


func aim_at_nearest_fighter():
	var best = null
	var best_d = INF
	var from = head.global_transform.origin
	for e in enemies:
		if not e.visible:
			continue
		var d = (e.global_transform.origin - from).length_squared()
		if d < best_d:
			best_d = d
			best = e
	if best != null and best_d > 0.0:
		var to = best.global_transform.origin
		if abs((to - from).normalized().y) < 0.9999:
			head.look_at(to, Vector3.UP)


func report():
	var sorted = samples.duplicate()
	sorted.sort()
	var n = sorted.size()
	var total = 0
	for s in sorted:
		total += s
	print("peer asteroids=%d frames=%d median_us=%d mean_us=%.1f p10_us=%d p90_us=%d score=%d volleys=%d enemy_shots=%d hits_taken=%d lost=%d physics=%s" % [
		asteroid_count, n, sorted[n / 2], float(total) / n, sorted[n / 10], sorted[n * 9 / 10],
		Game.score, Game.volleys, Game.enemy_shots, Game.hits_taken, Game.lost,
		ProjectSettings.get_setting("physics/3d/physics_engine")])


# ---- Looks ---------------------------------------------------------------------------------
func material(color: Color, unshaded := false) -> SpatialMaterial:
	var m = SpatialMaterial.new()
	m.albedo_color = color
	m.flags_unshaded = unshaded
	if color.a < 1.0:
		m.flags_transparent = true
	return m


func part(parent: Node, mesh: Mesh, mat: Material, pos: Vector3, scale_: Vector3) -> MeshInstance:
	var m = MeshInstance.new()
	m.mesh = mesh
	m.material_override = mat
	m.translation = pos
	m.scale = scale_
	parent.add_child(m)
	return m


func glow(parent: Node, tex: Texture, size: float, color: Color, pos := Vector3.ZERO) -> Sprite3D:
	var s = Sprite3D.new()
	s.texture = tex
	s.pixel_size = size / 16.0
	s.modulate = color
	s.billboard = SpatialMaterial.BILLBOARD_ENABLED
	s.translation = pos
	parent.add_child(s)
	return s


func sphere_shape(radius: float) -> CollisionShape:
	var c = CollisionShape.new()
	var s = SphereShape.new()
	s.radius = radius
	c.shape = s
	return c


func sound(parent: Node, stream: AudioStream) -> AudioStreamPlayer3D:
	var a = AudioStreamPlayer3D.new()
	a.stream = stream
	parent.add_child(a)
	return a


# ---- The battle ----------------------------------------------------------------------------
func build():
	var world = Spatial.new()
	world.name = "Playgame"
	add_child(world)

	var dot = ImageTexture.new()
	var img = Image.new()
	img.create(16, 16, false, Image.FORMAT_RGBA8)
	img.fill(Color(1, 1, 1, 1))
	dot.create_from_image(img)

	var rock_meshes = []
	for i in 4:
		var m = SphereMesh.new()
		m.radius = 0.5
		m.height = 1.0
		m.radial_segments = 10 + 2 * i
		m.rings = 6 + i
		rock_meshes.append(m)
	var box = CubeMesh.new()
	box.size = Vector3(1, 1, 1)
	var bolt_mesh = CapsuleMesh.new()
	bolt_mesh.radius = 0.5
	bolt_mesh.mid_height = 1.0
	var hull_mesh = PrismMesh.new()
	var ring_mesh = CylinderMesh.new()
	ring_mesh.height = 0.001
	var rock_look = material(Color(0.6, 0.55, 0.5))
	var hull_look = material(Color(0.86, 0.86, 0.9))
	var engine_look = material(Color(1.0, 0.45, 0.15, 0.9), true)
	var accent_look = material(Color(1.0, 0.38, 0.12), true)
	var canopy_look = material(Color(0.3, 0.75, 1.0, 0.8), true)
	var player_bolt_look = material(Color(0.3, 1.0, 0.7, 0.9), true)
	var enemy_bolt_look = material(Color(1.0, 0.3, 0.12, 0.9), true)
	var green = material(Color(0.2, 0.9, 0.5, 0.22), true)
	var shot = Game.tone(1200.0, 0.15)
	var boom = Game.tone(90.0, 1.0)

	# The craft, its hitbox and the head-camera rig.
	craft = preload("res://Craft.gd").new()
	craft.name = "Player"
	craft.collision_layer = Game.LAYER_PLAYER
	craft.collision_mask = Game.LAYER_SOLID
	var capsule = CapsuleShape.new()
	capsule.radius = 3.0
	capsule.height = 1.0
	var body_shape = CollisionShape.new()
	body_shape.shape = capsule
	craft.add_child(body_shape)
	var hitbox = Area.new()
	hitbox.name = "Hitbox"
	hitbox.collision_layer = 0
	hitbox.collision_mask = Game.LAYER_ROCKS | Game.LAYER_FIGHTERS | Game.LAYER_ENEMY_BOLTS
	hitbox.monitorable = false
	var hit_shape = CollisionShape.new()
	hit_shape.shape = capsule
	hitbox.add_child(hit_shape)
	craft.add_child(hitbox)
	hitbox.connect("area_entered", craft, "on_hitbox_area_entered")
	world.add_child(craft)
	Game.player = craft

	var rig = preload("res://Rig.gd").new()
	rig.name = "VRCameraContainer"
	rig.target = craft
	world.add_child(rig)
	var pivot = Spatial.new()
	pivot.name = "LookPivot"
	rig.add_child(pivot)
	head = Camera.new()
	head.name = "Head"
	head.far = 20000.0
	head.near = 0.1
	head.current = true
	pivot.add_child(head)
	head.add_child(Listener.new())
	craft.head = head

	var gaze = preload("res://Gaze.gd").new()
	gaze.name = "GvrReticlePointer"
	var ring_shader = Shader.new()
	ring_shader.code = "shader_type spatial; render_mode unshaded; uniform vec4 color; uniform float inner_diameter; uniform float outer_diameter; uniform float distance; uniform float dwell; void fragment() { ALBEDO = color.rgb; }"
	gaze.ring = ShaderMaterial.new()
	gaze.ring.shader = ring_shader
	gaze.mesh = ring_mesh
	gaze.material_override = gaze.ring
	gaze.head = head
	gaze.player = craft
	head.add_child(gaze)
	part(head, ring_mesh, material(Color(0.75, 0.95, 1.0, 0.9), true), Vector3(0, 0, -1), Vector3.ONE)

	# Pools.
	for i in PLAYER_BOLTS:
		var b = preload("res://PlayerBolt.gd").new()
		b.name = "PlayerLaser"
		part(b, bolt_mesh, player_bolt_look, Vector3.ZERO, Vector3(0.9, 0.9, 44.0))
		glow(b, dot, 2.5, Color(0.25, 1.0, 0.75, 0.8))
		world.add_child(b)
		craft.bolts.append(b)
	var enemy_bolts = []
	for i in ENEMY_BOLTS:
		var b = preload("res://EnemyBolt.gd").new()
		b.name = "EnemyLaser"
		b.add_to_group("EnemyAttack")
		b.collision_layer = Game.LAYER_ENEMY_BOLTS
		b.collision_mask = 0
		b.monitoring = false
		# Stretched along the flight (a capsule lies along z) to cover the 12 units it
		# moves in a step, so it cannot pass through the craft between two steps.
		var streak = CapsuleShape.new()
		streak.radius = 1.5
		streak.height = 12.0
		b.shape = CollisionShape.new()
		b.shape.shape = streak
		b.add_child(b.shape)
		part(b, bolt_mesh, enemy_bolt_look, Vector3.ZERO, Vector3(1.4, 1.4, 36.0))
		glow(b, dot, 12.0, Color(1.0, 0.3, 0.08, 0.9))
		b.sound = sound(b, shot)
		world.add_child(b)
		enemy_bolts.append(b)
	var explosions = []
	for i in EXPLOSIONS + 1:
		var e = preload("res://Explosion.gd").new()
		e.name = "Explosion"
		var p = Particles.new()
		p.amount = 160
		p.lifetime = 1.5
		p.one_shot = true
		p.emitting = false
		var pm = ParticlesMaterial.new()
		pm.initial_velocity = 34.0
		pm.initial_velocity_random = 0.9
		pm.spread = 180.0
		pm.scale = 4.0
		p.process_material = pm
		var quad = QuadMesh.new()
		p.draw_pass_1 = quad
		e.particles = p
		e.add_child(p)
		e.sound = sound(e, boom)
		world.add_child(e)
		explosions.append(e)
	craft.explosion = explosions[EXPLOSIONS]

	# Fighters.
	for i in FIGHTERS:
		var f = preload("res://Enemy.gd").new()
		f.name = "Enemy"
		f.add_to_group("Enemy")
		f.collision_layer = Game.LAYER_FIGHTERS
		f.collision_mask = 0
		f.monitoring = false
		# Larger than the hull, so the gaze finds a fighter only a few pixels across.
		f.shape = sphere_shape(1.5 * FIGHTER_SCALE)
		f.add_child(f.shape)
		part(f, hull_mesh, hull_look, Vector3.ZERO, Vector3.ONE * FIGHTER_SCALE)
		part(f, bolt_mesh, engine_look, Vector3(0, 0, 0.95) * FIGHTER_SCALE, Vector3(0.28, 0.18, 0.3) * FIGHTER_SCALE)
		glow(f, dot, 0.9 * FIGHTER_SCALE, Color(1.0, 0.45, 0.12, 0.9), Vector3(0, 0, 1.05) * FIGHTER_SCALE)
		for side in [1.0, -1.0]:
			part(f, bolt_mesh, accent_look, Vector3(0.65 * side, 0.0, 0.12) * FIGHTER_SCALE,
					Vector3(0.07, 0.05, 1.25) * FIGHTER_SCALE)
			glow(f, dot, 5.0, Color(1.0, 0.12, 0.08), Vector3(1.12 * side, -0.05, 0.72) * FIGHTER_SCALE)
		part(f, bolt_mesh, canopy_look, Vector3(0, 0.19, -0.25) * FIGHTER_SCALE, Vector3(0.16, 0.08, 0.35) * FIGHTER_SCALE)
		f.player = craft
		f.rotational_damp = 0.1  # easy
		f.explosion = explosions[i % EXPLOSIONS]
		world.add_child(f)
		enemies.append(f)

	# The asteroid field, placed around the craft at 0.95 of its range.
	var rocks = []
	for i in asteroid_count:
		var a = preload("res://Asteroid.gd").new()
		a.name = "Asteroid"
		a.add_to_group("Asteroid")
		a.collision_layer = Game.LAYER_ROCKS
		a.collision_mask = 0
		a.monitoring = false
		a.shape = sphere_shape(0.5)
		a.add_child(a.shape)
		part(a, rock_meshes[i % rock_meshes.size()], rock_look, Vector3.ZERO, Vector3.ONE)
		a.explosion = explosions[i % EXPLOSIONS]
		world.add_child(a)
		a.initialize(craft, 1000.0)
		a.activate(craft.global_transform.origin + Game.on_unit_sphere() * 950.0, rand_range(0.1, 1.0) * 40.0)
		rocks.append(a)

	# The director and the HUD.
	var hud = preload("res://Hud.gd").new()
	hud.name = "InGameHUD"
	world.add_child(hud)
	hud.build(dot)
	Game.hud = hud
	var director = preload("res://Director.gd").new()
	director.name = "VRManager"
	director.player = craft
	director.enemies = enemies
	director.enemy_bolts = enemy_bolts
	Game.director = director
	world.add_child(director)

	# The radar under the view, with its markers.
	var radar_body = preload("res://RadarMovement.gd").new()
	radar_body.name = "RadarBody"
	rig.add_child(radar_body)
	var render = preload("res://RadarRender.gd").new()
	render.name = "Radar"
	render.translation = Vector3(0, -0.36, -1.0)
	radar_body.add_child(render)
	part(render, ring_mesh, material(Color(0.05, 0.35, 0.2, 0.12), true), Vector3.ZERO, Vector3.ONE * RADAR_RADIUS)
	part(render, ring_mesh, green, Vector3.ZERO, Vector3.ONE * RADAR_RADIUS)
	part(render, ring_mesh, green, Vector3.ZERO, Vector3.ONE * RADAR_RADIUS * 0.5)
	part(render, hull_mesh, accent_look, Vector3.ZERO, Vector3.ONE * 0.008)
	var top = Spatial.new()
	render.add_child(top)
	part(top, box, green, Vector3(0, RADAR_RADIUS * 0.5, 0), Vector3(0.002, RADAR_RADIUS, 0.002))
	var bottom = Spatial.new()
	render.add_child(bottom)
	for i in 12:
		var a = deg2rad(i * 30.0)
		var at = RADAR_RADIUS + 0.01
		var tick = part(bottom, box, green, Vector3(at * sin(a), at * cos(a), 0), Vector3(0.002, 0.014, 0.002))
		tick.rotation_degrees = Vector3(0, 0, -i * 30.0)
	radar_body.head = head
	radar_body.top = top
	radar_body.bottom = bottom
	render.player = craft
	render.max_range = RADAR_SCALE
	render.enemies = enemies
	for i in FIGHTERS:
		render.markers.append(marker(render, box, hull_mesh, accent_look, engine_look))
	var contacts = preload("res://RadarContacts.gd").new()
	contacts.name = "RadarContacts"
	render.add_child(contacts)
	contacts.player = craft
	contacts.max_range = RADAR_SCALE
	contacts.asteroids = rocks
	contacts.bolts = enemy_bolts
	for i in 16:
		contacts.asteroid_markers.append(marker(render, box, rock_meshes[0], rock_look, green))
	for i in 8:
		contacts.bolt_markers.append(marker(render, box, box, enemy_bolt_look, green))


func marker(radar: Spatial, line_mesh: Mesh, blip_mesh: Mesh, strong: Material, faint: Material) -> Spatial:
	var m = preload("res://RadarMarker.gd").new()
	radar.add_child(m)
	m.line = part(m, line_mesh, faint, Vector3.ZERO, Vector3(0.0015, 1.0, 0.0015))
	m.stalk = part(m, line_mesh, faint, Vector3.ZERO, Vector3(0.0015, 1.0, 0.0015))
	m.blip = part(m, blip_mesh, strong, Vector3.ZERO, Vector3.ONE * 0.01)
	m.visible = false
	return m
