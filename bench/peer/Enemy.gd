# A fighter: turns its nose to the craft, closes in, and fires from within range when the
# craft is ahead and in sight.
extends Area

const RAYCAST_RANGE = 500.0
const FIRE_DISTANCE_SQUARED = 160000.0  # 400²
const DEACTIVATION_SQUARED = 1960000.0  # 1400²

var player  # Craft.gd
var explosion  # Explosion.gd
var speed := 15.0
var rotational_damp := 0.1
var fire_rate := 0.5
var next_fire := 0.0
var health := 100
var damage := 100
var is_active := false
var shape: CollisionShape


func _ready():
	deactivate()


func _physics_process(delta):
	if Game.state != Game.State.PLAY or not is_active:
		return
	# Fighters are children of the scene's root at the origin: local is world.
	var pos = translation
	turn(pos, delta)
	var s = (player.pos - pos).length_squared()
	if s > DEACTIVATION_SQUARED:
		reset()
	elif s > FIRE_DISTANCE_SQUARED:
		translation -= transform.basis.z * speed * delta
	elif in_front() and line_of_sight(pos) and Game.time > next_fire:
		next_fire = Game.time + fire_rate
		Game.director.enemy_laser_activate(pos, transform.basis)


func turn(pos: Vector3, delta: float):
	var to = player.pos - pos
	if to.length_squared() <= 0.0 or abs(to.normalized().y) > 0.9999:
		return
	var target = Transform(Basis(), pos).looking_at(player.pos, Vector3.UP).basis.get_rotation_quat()
	var now = transform.basis.get_rotation_quat()
	transform.basis = Basis(now.slerp(target, rotational_damp * delta))


func in_front() -> bool:
	var forward = -transform.basis.z
	return rad2deg(forward.angle_to(translation - player.pos)) > 90.0


func line_of_sight(pos: Vector3) -> bool:
	var to = (player.pos - pos).normalized() * RAYCAST_RANGE
	var hit = get_world().direct_space_state.intersect_ray(pos, pos + to, [self],
			Game.LAYER_ROCKS | Game.LAYER_FIGHTERS | Game.LAYER_PLAYER, true, true)
	return not hit.empty() and hit.collider == player


func hit():
	health -= damage
	if health > 0:
		return
	Game.hud.add_score(10)
	explosion.activate(translation, transform.basis)
	died()


func died():
	is_active = false
	shape.set_deferred("disabled", true)
	# Parked out of sight and reach until the director brings it back.
	translation = Vector3(0, 0, -9999)


func activate(pos: Vector3, spd: float):
	translation = pos
	speed = spd
	visible = true
	set_physics_process(true)
	shape.set_deferred("disabled", false)
	health = 100
	damage = int(rand_range(35, 101))
	is_active = true


func reset():
	translation = player.pos + Game.on_unit_sphere() * rand_range(700.0, 1100.0)


func deactivate():
	is_active = false
	if shape:
		shape.set_deferred("disabled", true)
	visible = false
	set_physics_process(false)
