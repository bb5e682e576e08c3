# The radar's body swings after the head's yaw; its top and bottom discs spin.
extends Spatial

const FOLLOW = 0.08  # of the remaining turn, per physics step

var head: Spatial
var top: Spatial
var bottom: Spatial
var speed_top := 90.0
var speed_bottom := -12.0


func _physics_process(_delta):
	var yaw = head.global_transform.basis.get_euler().y
	var target = Quat(Vector3.UP, yaw)
	var now = global_transform.basis.get_rotation_quat()
	global_transform.basis = Basis(now.slerp(target, FOLLOW))
	top.rotation_degrees = Vector3(90.0, speed_top * Game.time, 0.0)
	bottom.rotation_degrees = Vector3(90.0, speed_bottom * Game.time, 0.0)
