# The game's globals (state, score, health) and the shared sounds, as an autoload.
extends Node


const LAYER_SOLID = 1
const LAYER_ROCKS = 2
const LAYER_FIGHTERS = 4
const LAYER_ENEMY_BOLTS = 8
const LAYER_PLAYER = 256

enum State { START, PLAY, GAME_OVER }

var state = State.START
var score = 0
var health = 100
var lost = 0  # contacts that would have ended the game: the bench plays on
var volleys = 0
var enemy_shots = 0
var hits_taken = 0
var player = null
var hud = null
var director = null

var ambiance: AudioStreamPlayer
var fire: AudioStreamPlayer
var impact: AudioStreamPlayer
var pain: AudioStreamPlayer
var armor: AudioStreamPlayer
var alarm: AudioStreamPlayer


static func tone(freq: float, seconds: float) -> AudioStreamSample:
	var rate = 22050
	var n = int(rate * seconds)
	var data = PoolByteArray()
	data.resize(n * 2)
	for i in n:
		var v = int(8000.0 * sin(TAU * freq * i / rate))
		data[2 * i] = v & 0xff
		data[2 * i + 1] = (v >> 8) & 0xff
	var s = AudioStreamSample.new()
	s.format = AudioStreamSample.FORMAT_16_BITS
	s.mix_rate = rate
	s.data = data
	return s


func _player(freq: float, seconds: float) -> AudioStreamPlayer:
	var p = AudioStreamPlayer.new()
	p.stream = tone(freq, seconds)
	add_child(p)
	return p


func make_sounds():
	ambiance = _player(60.0, 2.0)
	fire = _player(880.0, 0.2)
	impact = _player(440.0, 0.2)
	pain = _player(200.0, 0.3)
	armor = _player(300.0, 0.2)
	alarm = _player(660.0, 0.5)


var time := 0.0  # game seconds, stepped with the physics


func _physics_process(delta):
	time += delta


static func on_unit_sphere() -> Vector3:
	var z = rand_range(-1.0, 1.0)
	var a = rand_range(0.0, TAU)
	var r = sqrt(1.0 - z * z)
	return Vector3(r * cos(a), r * sin(a), z)
