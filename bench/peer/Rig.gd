# The head-camera rig follows the craft after everything else has moved it.
extends Spatial

var target: Spatial


func _ready():
	process_priority = 100


func _process(_delta):
	global_transform.origin = target.global_transform.origin
