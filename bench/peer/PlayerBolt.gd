# One of the craft's bolts: flies straight for its life, then goes back to the pool. The hit
# itself is the gaze's, so it carries no collider.
extends Spatial

var speed := 3000.0
var life := 1.0
var age := 0.0
var is_active := false


func _ready():
	deactivate()


func activate(pos: Vector3, basis: Basis):
	visible = true
	set_physics_process(true)
	transform = Transform(basis, pos)
	is_active = true


func deactivate():
	is_active = false
	visible = false
	set_physics_process(false)


func _physics_process(delta):
	if Game.state != Game.State.PLAY:
		deactivate()
		return
	age += delta
	if life < age:
		age = 0.0
		deactivate()
	translation -= transform.basis.z * speed * delta
