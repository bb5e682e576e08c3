# A radar marker: the blip at the contact's place on the radar, a line out from the centre
# along its bearing, and a stalk down to the radar's plane.
extends Spatial

var line: Spatial
var stalk: Spatial
var blip: Spatial


func place(centre: Vector3, v: Vector3):
	var b = centre + v
	global_transform.origin = b
	blip.global_transform.origin = b
	var w = sqrt(v.x * v.x + v.z * v.z)
	line.scale = Vector3(line.scale.x, max(w, 1e-4), line.scale.z)
	var bearing = atan2(v.x, v.z)
	line.global_transform = Transform(Basis(Vector3(PI * 0.5, bearing, 0.0)).scaled(line.scale),
			centre + Vector3(w * 0.5 * sin(bearing), 0.0, w * 0.5 * cos(bearing)))
	stalk.scale = Vector3(stalk.scale.x, max(abs(v.y), 1e-4), stalk.scale.z)
	stalk.global_transform.origin = b - Vector3(0.0, v.y * 0.5, 0.0)
