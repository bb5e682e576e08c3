# The player's craft: flies where the head looks while the gaze allows, fires volleys from two
# muzzles under the view, and takes hits through its hitbox.
extends KinematicBody

const AUTO_WALK_SPEED = 15.0
const MUZZLES = [Vector3(-0.9, -0.7, -2.0), Vector3(0.9, -0.7, -2.0)]

var head: Spatial
var bolts := []
var bolt_counter := 0
var explosion
var pos := Vector3.ZERO
var speed := 0.0
var auto_walk := true
var shooting := true


func _physics_process(_delta):
	if Game.state == Game.State.GAME_OVER:
		return
	pos = translation  # a child of the scene's root at the origin
	if Game.state != Game.State.PLAY:
		return
	speed = AUTO_WALK_SPEED if auto_walk else 0.0
	move_and_slide(-global_transform.basis.z * speed)
	global_transform.basis = head.global_transform.basis


func on_hitbox_area_entered(area):
	if area.is_in_group("Asteroid") or area.is_in_group("Enemy"):
		# The game would be lost: the bench counts it and plays on.
		Game.lost += 1
		area.reset()
	elif area.is_in_group("EnemyAttack"):
		# One bolt hits once; it flies on until its life ends.
		area.shape.set_deferred("disabled", true)
		Game.armor.play()
		damage()


func damage():
	Game.hits_taken += 1
	Game.pain.play()
	Game.hud.set_pain_alpha(255.0)
	Game.health -= 20
	Game.hud.show_health()


func shoot():
	if not shooting:
		return
	var eye = head.global_transform
	for m in MUZZLES:
		bolts[bolt_counter].activate(eye.xform(m), eye.basis)
		bolt_counter = (bolt_counter + 1) % bolts.size()
	Game.fire.play()
	Game.volleys += 1
