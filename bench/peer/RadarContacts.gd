# Rock and bolt markers: the first of each list within the radar's range take the markers in
# list order; the markers left over are hidden.
extends Spatial

const RANGE_SQUARED = 562500.0  # 750²

var player
var asteroids := []
var bolts := []
var asteroid_markers := []
var bolt_markers := []
var max_range := 4687.5


func _process(_delta):
	show_contacts(asteroids, asteroid_markers)
	show_contacts(bolts, bolt_markers)


func show_contacts(contacts: Array, markers: Array):
	var p = player.pos
	var c = global_transform.origin
	var used = 0  # contacts are children of the scene's root at the origin: local is world
	var n = markers.size()
	for o in contacts:
		if used >= n:
			break
		if not o.is_active:
			continue
		var r = o.translation - p
		if not (r.length_squared() < RANGE_SQUARED):
			continue
		var m = markers[used]
		used += 1
		if not m.visible:
			m.visible = true
		m.place(c, r / max_range)
	while used < n:
		if markers[used].visible:
			markers[used].visible = false
		used += 1
