# Fighter markers: one per fighter, shown while it is in play and within the radar's range.
extends Spatial

const RANGE_SQUARED = 562500.0  # 750²

var player
var enemies := []
var markers := []
var max_range := 4687.5  # world units per radar unit


func _process(_delta):
	var p = player.pos
	var c = global_transform.origin
	for i in enemies.size():
		var m = markers[i]
		var e = enemies[i]
		if not e.is_active:
			m.visible = false
			continue
		var r = e.translation - p
		if not (r.length_squared() < RANGE_SQUARED):
			m.visible = false
			continue
		if not m.visible:
			m.visible = true
		m.place(c, r / max_range)
