# The battle's director: starts the game after a short delay, brings fighters back into play
# every half second, sounds the alarm when one is near, and hands out the fighters' bolts.
extends Node

const INTERVAL = 0.5
const DETECT_SQUARED = 250000.0  # 500²

var player
var enemies := []
var enemy_bolts := []
var bolt_counter := 0
var started := false
var next_time := 0.0


func _ready():
	Game.state = Game.State.PLAY
	Game.ambiance.play()
	next_time = Game.time + INTERVAL
	yield(get_tree().create_timer(rand_range(1.0, 5.0), false), "timeout")
	Game.hud.show_ui(true)
	started = true


func _physics_process(_delta):
	if Game.state != Game.State.PLAY or not started or not (Game.time > next_time):
		return
	next_time = Game.time + INTERVAL
	var detected = false
	for e in enemies:
		if not e.is_active:
			e.activate(player.pos + Game.on_unit_sphere() * rand_range(700.0, 1000.0), rand_range(15.0, 20.0))
		if e.is_active and (e.translation - player.pos).length_squared() < DETECT_SQUARED:
			detected = true
	if detected:
		if not Game.alarm.playing:
			Game.alarm.play()
	else:
		Game.alarm.stop()


func enemy_laser_activate(pos: Vector3, basis: Basis):
	Game.enemy_shots += 1
	enemy_bolts[bolt_counter].activate(pos, basis)
	bolt_counter = (bolt_counter + 1) % enemy_bolts.size()
