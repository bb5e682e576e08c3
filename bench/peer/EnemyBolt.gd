# A fighter's bolt: a small trigger the craft's hitbox meets, with its shot sound.
extends Area

var speed := 600.0
var life := 1.6
var age := 0.0
var is_active := false
var shape: CollisionShape
var sound: AudioStreamPlayer3D


func _ready():
	deactivate()


func activate(pos: Vector3, basis: Basis):
	visible = true
	set_physics_process(true)
	transform = Transform(basis, pos)
	shape.set_deferred("disabled", false)
	sound.play()
	is_active = true


func deactivate():
	is_active = false
	if shape:
		shape.set_deferred("disabled", true)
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
