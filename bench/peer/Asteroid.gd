# A rock of the field: tumbles and drifts, and is put back ahead of the craft when it falls
# too far behind. Its Area is what the gaze ray and the craft's hitbox find.
extends Area

var player  # Craft.gd
var explosion  # Explosion.gd
var range_ := 1000.0
var deactivation_squared := 1690000.0  # (1.3 × range)²
var min_rotation_speed := 4.0  # degrees per second
var max_rotation_speed := 25.0
var min_drift_speed := 0.5
var max_drift_speed := 3.0
var rotation_speed := 0.0
var rotational_axis := Vector3.UP
var rotational_rate := 0.0  # radians per second about the axis
var drift := Vector3.ZERO  # units per second
var health := 100
var damage := 100
var is_active := false
var shape: CollisionShape


func initialize(p, distance: float):
	player = p
	range_ = distance
	deactivation_squared = pow(distance * 1.3, 2.0)


func activate(position: Vector3, scale_: float):
	var basis = Basis(Vector3(deg2rad(rand_range(0.0, 360.0)), deg2rad(rand_range(0.0, 360.0)),
			deg2rad(rand_range(0.0, 360.0))))
	transform = Transform(basis.scaled(Vector3(scale_, scale_, scale_)), position)
	rotation_speed = rand_range(min_rotation_speed, max_rotation_speed)
	var axis = Vector3(randf(), randf(), randf())
	rotational_axis = axis.normalized() if axis.length_squared() > 0.0 else Vector3.UP
	rotational_rate = deg2rad(rotation_speed) * axis.length()
	var drift_speed = rand_range(min_drift_speed, max_drift_speed)
	drift = Vector3(randf(), randf(), randf()) * drift_speed
	visible = true
	health = 100
	damage = int(100.0 * rand_range(0.05, 0.2))
	shape.disabled = false
	is_active = true


func _physics_process(delta):
	if Game.state != Game.State.PLAY or not is_active:
		return
	# The field's parent sits at the origin: local is world.
	if (translation - player.pos).length_squared() > deactivation_squared:
		reset()
		return
	rotate_object_local(rotational_axis, rotational_rate * delta)
	translation += drift * delta


func reset():
	var distance = rand_range(0.8 * range_, range_)
	translation = player.pos + Game.on_unit_sphere() * distance


func hit():
	health -= damage
	Game.impact.play()
	if health <= 0:
		explosion.activate(translation, transform.basis.orthonormalized())
		reset()
