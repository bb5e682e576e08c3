# The HUD: score and hull, the pain flash with its damage arrow, the fade-in and the death
# tint. Labels change only when their numbers do.
extends CanvasLayer

const PAIN_FADE_PER_SECOND = 50.0  # on the 0…255 scale
const PAIN_CUT_OFF = 20.0
const FADE_SECONDS = 2.0
const PAIN_COLOR = Color(1.0, 0.1, 0.1)

var score_title: Label
var score: Label
var health_box: Panel
var health: Label
var message: Label
var pain: TextureRect
var dead: ColorRect
var arrow: TextureRect
var fade: ColorRect
var pain_alpha := 0.0
var fade_timer := 0.0
var old_score := 0


func label(parent: Node, text: String, pos: Vector2) -> Label:
	var l = Label.new()
	l.text = text
	l.rect_position = pos
	parent.add_child(l)
	return l


func texture(parent: Node, tex: Texture, size: Vector2) -> TextureRect:
	var t = TextureRect.new()
	t.texture = tex
	t.expand = true
	t.rect_size = size
	t.mouse_filter = Control.MOUSE_FILTER_IGNORE
	parent.add_child(t)
	return t


func build(tex: Texture):
	var root = Control.new()
	root.anchor_right = 1.0
	root.anchor_bottom = 1.0
	root.mouse_filter = Control.MOUSE_FILTER_IGNORE
	add_child(root)
	pain = texture(root, tex, Vector2(1280, 720))
	dead = ColorRect.new()
	dead.color = Color(0.35, 0.0, 0.03, 0.75)
	dead.rect_size = Vector2(1280, 720)
	root.add_child(dead)
	score_title = label(root, "SCORE", Vector2(390, 155))
	score = label(root, "0", Vector2(390, 193))
	health_box = Panel.new()
	health_box.rect_position = Vector2(815, 137)
	health_box.rect_size = Vector2(150, 82)
	root.add_child(health_box)
	label(health_box, "HULL", Vector2(0, 4))
	health = label(health_box, "100", Vector2(0, 36))
	message = label(root, "", Vector2(260, 250))
	arrow = texture(root, tex, Vector2(84, 46))
	arrow.rect_position = Vector2(598, 460)
	fade = ColorRect.new()
	fade.color = Color(0, 0, 0, 1)
	fade.anchor_right = 1.0
	fade.anchor_bottom = 1.0
	root.add_child(fade)
	pain.visible = false
	arrow.visible = false
	dead.visible = false
	show_ui(false)


func _process(delta):
	if fade_timer <= FADE_SECONDS:
		fade.color = Color(0, 0, 0, 1.0 - fade_timer / FADE_SECONDS)
		fade_timer += delta
	elif fade.visible:
		fade.visible = false


func _physics_process(delta):
	if pain_alpha <= 0.0:
		return
	pain.visible = true
	arrow.visible = true
	pain_alpha -= PAIN_FADE_PER_SECOND * delta
	var tint = Color(PAIN_COLOR.r, PAIN_COLOR.g, PAIN_COLOR.b, pain_alpha / 255.0)
	pain.modulate = tint
	arrow.modulate = tint
	arrow.rect_rotation = -135.0
	if pain_alpha < PAIN_CUT_OFF:
		pain_alpha = 0.0
		pain.visible = false
		arrow.visible = false


func show_ui(on: bool):
	score_title.visible = on
	score.visible = on
	health_box.visible = on


func add_score(value: int):
	Game.score += value
	if Game.score != old_score:
		score.text = str(Game.score)
		old_score = Game.score


func show_health():
	if Game.health < 0:
		Game.health = 0
	health.text = str(Game.health)


func set_pain_alpha(value: float):
	pain_alpha = value
