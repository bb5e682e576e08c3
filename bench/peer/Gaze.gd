# The gaze pointer: a ray from the centre of the head each physics step; resting on a fighter
# or a rock for the dwell fires a volley at it. The reticle ring follows the hit depth.
extends MeshInstance

const REACH = 1500.0
const SHOOT_DISTANCE_SQUARED = 2250000.0
const MIN_INNER_ANGLE = 0.0
const MIN_OUTER_ANGLE = 0.5
const GROWTH_ANGLE = 1.5
const DISTANCE_MIN = 0.45
const GROWTH_SPEED = 8.0

var head: Spatial
var player
var current = null
var aiming := false
var gaze_start := 0.0
var gaze_wait := 1.0
var distance := 20.0
var inner_angle := MIN_INNER_ANGLE
var outer_angle := MIN_OUTER_ANGLE
var inner_diameter := 0.0
var outer_diameter := 0.0
var ring: ShaderMaterial


func _physics_process(delta):
	var eye = head.global_transform
	var from = eye.origin
	var hit = get_world().direct_space_state.intersect_ray(from, from - eye.basis.z * REACH, [],
			Game.LAYER_ROCKS | Game.LAYER_FIGHTERS, false, true)
	var now = hit.collider if not hit.empty() else null
	if current != null and now == current:
		hover(hit)
	else:
		if current != null:
			exit()
		current = now
		if now != null:
			enter(hit)
	update_diameters(delta)


func is_target(o) -> bool:
	return o.is_in_group("Enemy") or o.is_in_group("Asteroid")


func enter(hit):
	if Game.state == Game.State.PLAY and is_target(hit.collider):
		if (player.pos - hit.collider.translation).length_squared() < SHOOT_DISTANCE_SQUARED:
			gaze_start = Game.time
			aiming = true
			player.auto_walk = true
			player.shooting = true
			set_target(hit.position, true)
		return
	player.auto_walk = true
	player.shooting = false


func hover(hit):
	if Game.state == Game.State.PLAY and is_target(hit.collider):
		if (player.pos - hit.collider.translation).length_squared() >= SHOOT_DISTANCE_SQUARED:
			return
		player.auto_walk = true
		player.shooting = true
		aiming = true
		set_target(hit.position, true)
		ring.set_shader_param("color", Color(0, 1, 0))
		if Game.time > gaze_start + gaze_wait:
			gaze_start = Game.time
			player.shoot()
			hit.collider.hit()
		return
	aiming = false
	player.auto_walk = true
	player.shooting = false


func exit():
	distance = REACH
	inner_angle = MIN_INNER_ANGLE
	outer_angle = MIN_OUTER_ANGLE
	aiming = false
	player.auto_walk = true
	player.shooting = false
	ring.set_shader_param("color", Color(1, 0, 0))


func set_target(target: Vector3, interactive: bool):
	distance = clamp(-to_local(target).z, DISTANCE_MIN, REACH)
	inner_angle = MIN_INNER_ANGLE + (GROWTH_ANGLE if interactive else 0.0)
	outer_angle = MIN_OUTER_ANGLE + (GROWTH_ANGLE if interactive else 0.0)


func update_diameters(delta):
	var t = delta * GROWTH_SPEED
	inner_diameter = lerp(inner_diameter, 2.0 * tan(deg2rad(inner_angle) * 0.5), t)
	outer_diameter = lerp(outer_diameter, 2.0 * tan(deg2rad(outer_angle) * 0.5), t)
	ring.set_shader_param("inner_diameter", inner_diameter * distance)
	ring.set_shader_param("outer_diameter", outer_diameter * distance)
	ring.set_shader_param("distance", distance)
	var dwell = clamp((Game.time - gaze_start) / gaze_wait, 0.0, 1.0) if aiming else 0.0
	ring.set_shader_param("dwell", dwell)
