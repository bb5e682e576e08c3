# A pooled explosion: a particle burst and a boom, then back to the pool.
extends Spatial

var life := 1.5
var age := 0.0
var is_active := false
var particles: Particles
var sound: AudioStreamPlayer3D


func _ready():
	deactivate()


func activate(pos: Vector3, basis: Basis):
	visible = true
	set_process(true)
	transform = Transform(basis, pos)
	particles.restart()
	sound.play()
	is_active = true


func deactivate():
	is_active = false
	visible = false
	set_process(false)


func _process(delta):
	age += delta
	if life < age:
		age = 0.0
		deactivate()
