"""The battle's screens placed in every battle scene: briefing, HUD, pause and result.

Each screen is a root canvas laid out portrait on the 1080 x 1920 reference (Expand: a
landscape window shows the full reference height and spreads edge-anchored parts sideways; a
taller phone gives the extra height to the view). A screen's parts sit inside its SafeArea node,
clear of notches and system bars; only its backdrop covers the whole screen. Graphics are plain
tinted rects unless noted; only buttons catch pointers, so a drag anywhere else still turns the
view. The weapon buttons are the equipment manager's WeaponUiElement objects; the scope frames
are the drone manager's Scope and ScopeRect.

The HUD keeps its parts in bands around the view's frame (the gray-scale view draws its frame
around ViewFrame): pause, health, goal and compass above it, the view and vantage buttons and
the weapons below it; only the aim mark, the zoom readout and the messages sit inside it.
Buttons a finger presses are at least TOUCH units across: 9 mm on a phone 1080 pixels and
about 68 mm wide. The gamepad's focus is drawn by the FocusCanvas above every screen.
"""
WHITE = [1, 1, 1, 1]
PANEL = [0.05, 0.08, 0.11, 0.94]
PANEL_LIGHT = [0.12, 0.17, 0.22, 1]
ACCENT = [0.95, 0.7, 0.15, 1]
GREEN = [0.2, 0.85, 0.3, 1]
RED = [0.95, 0.2, 0.15, 1]
BUTTON = [0.16, 0.45, 0.75, 1]
DIM = [0, 0, 0, 0.55]
SCOPE_MASK = [0, 0, 0, 0.85]
FRAME = [0.9, 0.9, 0.9, 0.8]

UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 2, 3, 4, 5
FILLED, HORIZONTAL, RADIAL = 3, 0, 4

# Weapons as the drone rig names them: scene id, weapon class, label, key.
WEAPONS = [("gun", "Gun", "تکاوران", "Z"), ("hydra", "Hydra70", "پهپاد", "X"),
           ("hellfire", "HellFire", "خیبرشکن", "C")]
VANTAGE_POINTS = 2  # the drone rig's vantage points
ZOOM_STEPS = 3      # the drone's ZoomRange
TOUCH = 144         # the smallest side of a button a finger presses
# The view's frame: insets from the safe area's sides, bottom and top.
FRAME_SIDE, FRAME_BOTTOM, FRAME_TOP = 40, 400, 420
VIEW_FRAME = "@ui_view_frame/RectTransform"  # the gray-scale view draws its frame around it


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, amax=None):
    f = {"anchorMin": list(anchor), "anchorMax": list(amax or anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def stretch(inset=0):
    return rect((0, 0), (0, 0), (-2 * inset, -2 * inset), amax=(1, 1))


def image(color, raycast=False, **fields):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast, **fields}}


def text(s, size, color=WHITE, align=MIDDLE_CENTER, wrap=False):
    return {"type": "Text", "fields": {"text": s, "fontSize": size, "color": color, "alignment": align,
                                       "raycastTarget": False, "horizontalOverflow": 0 if wrap else 1,
                                       "verticalOverflow": 1}}


def node(uid, name, rt, *components, children=(), active=True):
    o = {"name": name, "components": [rt, *components]}
    if uid:
        o["id"] = uid
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def call(target, component, method):
    return {"target": "@" + target, "component": component, "method": method}


def button(uid, name, rt, label, calls=(), color=BUTTON, size=56, extra=(), children=()):
    # The label comes first: a button's label is the text of its first child.
    fields = {"onClick": list(calls)} if calls else {}
    return node(uid, name, rt, image(color, raycast=True, sprite="ui/button"), {"type": "Button", "fields": fields}, *extra,
                children=[node(uid + "_label" if uid else None, "Label", stretch(), text(label, size))] + list(children))


def canvas(uid, name, order, children, active=False, backdrop=None):
    """A screen: its backdrop over the whole screen, its parts inside the safe area."""
    safe = node(None, "SafeArea", stretch(), {"type": "SafeArea"}, children=children)
    return {"id": uid, "name": name, "active": active, "components": [
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920],
                                             "screenMatchMode": 1}},
        {"type": "RectTransform"}], "children": ([backdrop] if backdrop else []) + [safe]}


def slider(uid, name, rt, color):
    return node(uid, name, rt, image(PANEL_LIGHT), {"type": "Slider", "fields": {
        "fillRect": f"@{uid}_fill/RectTransform", "direction": 1, "interactable": False}}, children=[
        node(f"{uid}_fill", "Fill", stretch(), image(color))])


# ----------------------------------------------------------------------------------------------
def briefing():
    stats = [("armor", "زره"), ("damage", "آسیب"), ("speed", "سرعت")]
    rows = []
    for i, (uid, label) in enumerate(stats):
        y = 230 - 80 * i
        rows += [
            node(None, f"{label}Label", rect((1, 0), (-30, y), (200, 60), pivot=(1, 0.5)), text(label, 38, WHITE, MIDDLE_RIGHT)),
            slider(f"ui_{uid}", f"{uid.title()}Slider", rect((1, 0), (-250, y), (520, 36), pivot=(1, 0.5)), ACCENT),
            # The statistic itself: a rifleman's armour is a sliver of its bar.
            node(f"ui_{uid}_value", f"{uid.title()}Value", rect((0, 0), (30, y), (130, 60), pivot=(0, 0.5)),
                 text("0", 38, ACCENT, MIDDLE_LEFT)),
        ]
    info = node("ui_entity_panel", "EntityDataPanel", rect((0.5, 1), (0, -505), (940, 620), pivot=(0.5, 1)),
                image(PANEL_LIGHT, raycast=True, sprite="ui/panel"), active=False, children=[
        # The kind's picture: its family's silhouette until it has one of its own.
        node("ui_entity_image", "EntityImage", rect((1, 1), (-30, -30), (200, 200), pivot=(1, 1)),
             image(WHITE, preserveAspect=True)),
        node("ui_entity_name", "EntityName", rect((1, 1), (-250, -40), (500, 80), pivot=(1, 1)),
             text("", 52, ACCENT, MIDDLE_RIGHT)),
        node("ui_entity_desc", "EntityDescription", rect((1, 1), (-250, -130), (500, 120), pivot=(1, 1)),
             text("", 34, WHITE, UPPER_RIGHT, wrap=True)),
        *rows,
        button("ui_entity_close", "Close", rect((0, 1), (20, -20), (TOUCH, TOUCH), pivot=(0, 1)), "×",
               [call("ui_manager", "LevelInitInfo", "CloseEntityData")], color=RED, size=72)])
    keys = ("Enter شروع      Esc توقف      V بزرگ‌نمایی      N دید\n"
            "Z تکاوران      X پهپاد      C خیبرشکن      1 تا 9 جایگاه\n"
            "کشیدن موشواره: چرخاندن دید")
    panel = node("ui_brief_panel", "Panel", rect((0.5, 0.5), (0, 0), (1000, 1600)), image(PANEL, sprite="ui/panel"), children=[
        node("ui_level_name", "LevelName", rect((0.5, 1), (0, -110), (900, 140)), text("", 56, ACCENT, MIDDLE_RIGHT)),
        node(None, "Goal", rect((0.5, 1), (0, -230), (900, 70)), text("از هدف محافظت کنید", 44, WHITE, MIDDLE_RIGHT)),
        node("ui_brief_units", "EnemyKinds", rect((0.5, 1), (0, -400), (940, 170)),
             {"type": "HorizontalLayoutGroup", "fields": {"spacing": 16, "childAlignment": 5,
                                                          "childControlWidth": False, "childControlHeight": False,
                                                          "reverseArrangement": True}}),
        info,
        # Desktop help: which key does what (hidden on touch screens).
        node("ui_key_help", "KeyHelp", rect((0.5, 0), (0, 260), (940, 180), pivot=(0.5, 0)),
             text(keys, 30, [1, 1, 1, 0.7], MIDDLE_CENTER, wrap=True), {"type": "HideOnTouch"}),
        button("ui_start", "StartButton", rect((0.5, 0), (0, 110), (520, 150)), "شروع",
               [call("ui_manager", "GameUiManager", "StartLevel")], color=GREEN, size=72),
    ])
    return canvas("ui_brief", "BriefingCanvas", 30, [panel], backdrop=node(None, "Dim", stretch(), image(DIM)))


def health_bar():
    return node("ui_health", "ProtectionHealth", rect((0.5, 1), (-40, -90), (520, 48)), image(PANEL_LIGHT),
                {"type": "Slider", "fields": {"fillRect": "@ui_health_fill/RectTransform", "direction": 1,
                                              "interactable": False, "value": 1}}, children=[
        # The trail: it follows the bar's value with a delay, showing the damage just taken.
        node("ui_health_trail", "Trail", stretch(), image([1, 0.9, 0.4, 0.9], type=FILLED, fillMethod=HORIZONTAL,
                                                           fillOrigin=1)),
        node("ui_health_fill", "Fill", stretch(), image(GREEN)),
        # On the bar's right, where a right-to-left reader starts.
        node("ui_health_text", "Percent", rect((1, 0.5), (20, 0), (150, 60), pivot=(0, 0.5)),
             text("100%", 44, WHITE, MIDDLE_LEFT)),
    ])


def weapon_button(i, uid, cls, label, key):
    size = 190
    pos = (-40 - i * (size + 24), 60)
    reload = [] if cls == "Gun" else [
        node(f"ui_{uid}_reload", "Reload", stretch(10), image([1, 1, 1, 0.22], sprite="ui/dial", type=FILLED, fillMethod=RADIAL,
                                                               fillOrigin=2, fillAmount=1))]
    group = [{"type": "CanvasGroup"}] if cls != "Gun" else []
    return button(f"{uid}_button", f"{cls}Button", rect((1, 0), pos, (size, size), pivot=(1, 0)), label,
                  color=[0.2, 0.22, 0.25, 0.9], size=44, extra=group, children=reload + [
        node(f"ui_{uid}_ammo", "Ammo", rect((0.5, 0), (0, 36), (200, 60)), text("0", 46, ACCENT)),
        node(None, "Key", rect((0, 1), (14, -10), (60, 50), pivot=(0, 1)), text(key, 30, [1, 1, 1, 0.6], MIDDLE_LEFT)),
    ])


def scope():
    """The night view's round scope: the view effect draws its rim and darkens outside it."""
    return node("scope", "Scope", stretch(), active=False)


def scope_rect():
    """The gray-scale view's rectangular frame: the view effect draws its edges around ViewFrame,
    these are its corner brackets (each an L of two arms that meet without overlapping)."""
    arm, t = 120, 8
    corners = []
    for ax in (0, 1):
        for ay in (0, 1):
            sy = 1 if ay == 0 else -1
            corners.append(node(None, "Bracket", rect((ax, ay), (0, 0), (arm, t), pivot=(ax, ay)), image(FRAME)))
            corners.append(node(None, "Bracket", rect((ax, ay), (0, sy * t), (t, arm - t), pivot=(ax, ay)), image(FRAME)))
    frame = rect((0, 0), (0, 0), (0, 0), amax=(1, 1))
    frame["fields"].update({"anchoredPosition": [0, (FRAME_BOTTOM - FRAME_TOP) / 2],
                            "sizeDelta": [-2 * FRAME_SIDE, -(FRAME_BOTTOM + FRAME_TOP)]})
    return node("scoperect", "ScopeRect", stretch(), children=[node("ui_view_frame", "ViewFrame", frame, children=corners)])


def crosshair():
    """The aim mark at the screen's centre, in both views; every shot punches it (the drone's
    cursor clip)."""
    color = [0.85, 1, 0.85, 0.9]
    punch = {"type": "Animation", "fields": {"clip": "curser", "clips": [
        {"name": "curser", "motion": 0, "amount": [0.35, 0.35, 0], "duration": 0.2, "vibrato": 4}]}}
    # Drawn as one widget: an invisible square holding the bar and the two halves of the post.
    return node("crosshair", "Crosshair", rect((0.5, 0.5), (0, 0), (120, 120)), image([0, 0, 0, 0]), punch, children=[
        node(None, "Cross", rect((0.5, 0.5), p, s), image(color)) for p, s in (((0, 0), (120, 4)), ((0, 32), (4, 60)),
                                                                                ((0, -32), (4, 60)))])


def play_hud():
    zoom_marks = [node(f"ui_zoom{i}", f"ZoomMark{i + 1}", rect((1, 0.5), (-60, -60 + 50 * i), (60, 30), pivot=(1, 0.5)),
                       image(ACCENT), active=i == 0) for i in range(ZOOM_STEPS)]
    vantage = [button(f"ui_vantage{i}", f"Vantage{i + 1}", rect((0, 0), (40 + i * 190, 60), (170, 150), pivot=(0, 0)),
                      str(i + 1), color=[0, 0, 1, 1], size=50) for i in range(VANTAGE_POINTS)]
    return canvas("ui_play", "HudCanvas", 10, [
        scope(), scope_rect(), crosshair(),
        node("ui_arrows", "Indicators", rect((0.5, 0.5), (0, 0), (0, 0))),
        node("hitmarker", "HitMarker", rect((0.5, 0.5), (0, 0), (60, 60)), image(RED, sprite="ui/crosshair"), active=False),
        # Above the view: pause, the protected unit's health, the goal, the heal pop-up, the compass.
        health_bar(),
        node("ui_objective", "Objective", rect((1, 1), (-40, -150), (440, 70), pivot=(1, 1)),
             text("اهداف: 0%", 46, WHITE, MIDDLE_RIGHT)),
        node("ui_heal", "HealPopup", rect((0.5, 1), (-120, -175), (260, 80)), text("", 56, GREEN), active=False),
        node("ui_compass", "Compass", rect((0, 1), (135, -305), (0, 0)), children=[
            node(f"ui_compass_{c}", c, rect((0.5, 0.5), (0, 0), (50, 50)), text(c, 36, [1, 1, 1, 0.8])) for c in "NESW"]),
        button("ui_pause", "PauseButton", rect((0, 1), (40, -40), (150, 150), pivot=(0, 1)), "II",
               [call("ui_manager", "GameUiManager", "PauseGame")], color=[0.2, 0.22, 0.25, 0.9], size=56),
        # Inside the view: the zoom readout on its right edge, the messages above the aim mark.
        node("ui_zoom_text", "Zoom", rect((1, 0.5), (-60, -120), (120, 60), pivot=(1, 0.5)), text("X1", 44, ACCENT, MIDDLE_RIGHT)),
        *zoom_marks,
        # The message system slides its text about the holder's centre.
        node(None, "Messages", rect((0.5, 0.5), (0, 380), (0, 0)), children=[
            node("msg", "MessageText", rect((0.5, 0.5), (0, 0), (640, 120)), text("", 44, [1, 1, 1, 0], wrap=True))]),
        # Below the view: the view and vantage buttons on the left, the weapons on the right.
        button("ui_vision", "VisionButton", rect((0, 0), (40, 230), (360, TOUCH), pivot=(0, 0)), "دید",
               color=[0.2, 0.22, 0.25, 0.9], size=46),
        *vantage,
        *[weapon_button(i, uid, cls, label, key) for i, (uid, cls, label, key) in enumerate(WEAPONS)],
    ])


def pause_screen():
    # The gamepad's B asks before leaving: a question over the two buttons (it catches pointers,
    # so nothing under it is pressed), its first button staying.
    confirm = node("ui_exit_confirm", "ExitConfirm", rect((0.5, 0.5), (0, -60), (900, 520)),
                   image(PANEL_LIGHT, raycast=True, sprite="ui/panel"), active=False, children=[
        node(None, "Question", rect((0.5, 1), (0, -50), (820, 200), pivot=(0.5, 1)),
             text("از نبرد خارج می‌شوی؟ پیشرفت این نبرد از دست می‌رود.", 46, WHITE, MIDDLE_CENTER, wrap=True)),
        button("ui_exit_stay", "StayButton", rect((1, 0), (-60, 60), (360, 150), pivot=(1, 0)), "ماندن",
               [call("ui_manager", "GameUiManager", "CancelLeave")], color=GREEN, size=60),
        button("ui_exit_leave", "LeaveButton", rect((0, 0), (60, 60), (360, 150), pivot=(0, 0)), "خروج",
               [call("ui_manager", "GameUiManager", "GoToMenu")], color=RED, size=60)])
    return canvas("ui_pause_canvas", "PauseCanvas", 20, [
        node("ui_pause_text", "PauseTitle", rect((0.5, 0.5), (0, 300), (800, 160)), text("توقف", 96, ACCENT)),
        button("ui_resume", "ResumeButton", rect((0.5, 0.5), (0, 40), (520, 150)), "ادامه",
               [call("ui_manager", "GameUiManager", "ContinueGame")], color=GREEN, size=64),
        button("ui_leave", "LeaveButton", rect((0.5, 0.5), (0, -160), (520, 150)), "خروج",
               [call("ui_manager", "GameUiManager", "GoToMenu")], color=RED, size=64),
        confirm,
    ], backdrop=node(None, "Dim", stretch(), image(DIM)))


def result_screen():
    def outcome(uid, name, title, color):
        return node(uid, name, rect((0.5, 1), (0, -120), (900, 140)), text(title, 80, color, MIDDLE_RIGHT), active=False)
    panel = node("ui_result_panel", "MissionResault", rect((0.5, 0.5), (0, 0), (1000, 1600)), image(PANEL, sprite="ui/panel"), children=[
        outcome("ui_win", "Win", "پیروزی", GREEN),
        outcome("ui_lose_friend", "LooseFriendDie", "هدف نابود شد", RED),
        outcome("ui_lose_ammo", "LooseLowAmmo", "مهمات تمام شد", RED),
        node(None, "ObjectiveLabel", rect((1, 1), (-50, -260), (500, 70), pivot=(1, 1)), text("اهداف", 46, WHITE, MIDDLE_RIGHT)),
        node("ui_result_objective", "Objective", rect((0, 1), (50, -260), (300, 70), pivot=(0, 1)),
             text("0%", 46, ACCENT, MIDDLE_LEFT)),
        node("ui_rows", "Rows", rect((0.5, 1), (0, -360), (900, 640), pivot=(0.5, 1)),
             {"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 1,
                                                        "childControlWidth": False, "childControlHeight": False}}),
        node(None, "MultiplierLabel", rect((1, 0), (-50, 520), (500, 70), pivot=(1, 0)),
             text("ضریب پاداش", 44, WHITE, MIDDLE_RIGHT)),
        node("ui_multiplier", "Multiplier", rect((0, 0), (50, 520), (300, 70), pivot=(0, 0)), text("x1", 44, ACCENT, MIDDLE_LEFT)),
        node(None, "TotalLabel", rect((1, 0), (-50, 420), (500, 80), pivot=(1, 0)), text("مجموع", 54, WHITE, MIDDLE_RIGHT)),
        node("ui_total", "TotalRevenue", rect((0, 0), (50, 420), (400, 80), pivot=(0, 0)), text("0", 60, ACCENT, MIDDLE_LEFT)),
        node("ui_vip", "VIPState", rect((0.5, 0), (0, 330), (920, 70)),
             text("", 32, [1, 0.85, 0.4, 1], wrap=True)),
        button("ui_collect", "CollectButton", rect((0.5, 0), (0, 110), (520, 150)), "دریافت",
               [call("ui_manager", "GameResaultUi", "CollectMoney")], color=GREEN, size=72,
               children=[node("ui_pivot", "PivotText", rect((0.5, 1), (0, 50), (300, 60)), text("اسکناس", 40, ACCENT))]),
    ])
    return canvas("ui_result", "ResultCanvas", 40, [panel], backdrop=node(None, "Dim", stretch(), image(DIM)))


def focus_canvas():
    """Above every screen, in pixels (no scaler): the frame around the gamepad's focus."""
    return {"id": "ui_focus_canvas", "name": "FocusCanvas", "components": [
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 100}},
        {"type": "RectTransform"},
        {"type": "FocusFrame", "fields": {"frame": "@ui_focus/RectTransform", "margin": 8}}], "children": [
        node("ui_focus", "Focus", rect((0, 0), (0, 0), (10, 10), pivot=(0, 0)), image(ACCENT, sprite="ui/frame"),
             active=False)]}


def manager():
    """The always-active object driving the screens; the canvases come and go with the state.
    The gamepad's focus frame is drawn by its child canvas, above every screen."""
    return {"id": "ui_manager", "name": "BattleUi", "components": [
        {"type": "GameUiManager", "fields": {
            "BeforeStartCanvases": ["@ui_brief"], "GamePlayCanvases": ["@ui_play", "@ui_supports"],
            "PuaseCanvases": ["@ui_pause_canvas"], "ResaultCanvases": ["@ui_result"],
            "StartButton": "@ui_start/Button", "CollectButton": "@ui_collect/Button",
            # PauseGame hides PlayButton (the HUD's pause button) and shows PauseButton (continue),
            # ExitGameButton and PauseText.
            "PlayButton": "@ui_pause", "PauseButton": "@ui_resume", "ExitGameButton": "@ui_leave",
            "PauseText": "@ui_pause_text", "exitConfirm": "@ui_exit_confirm",
            "ZoomText": "@ui_zoom_text/Text", "ZoomSprites": [f"@ui_zoom{i}" for i in range(ZOOM_STEPS)],
            "ProtectionHealthBar": "@ui_health/Slider", "ProtectionHealthText": "@ui_health_text/Text",
            "ProtectionHealthBGImage": "@ui_health_trail/Image", "ProtectionHealthImages": ["@ui_health_fill/Image"],
            "GreenColor": GREEN, "RedColor": RED,
            "HydraButton": "@hydra_button/CanvasGroup", "HellFireButton": "@hellfire_button/CanvasGroup",
            "HydraButtonSlider": "@ui_hydra_reload/Image", "HellfireButtonSlider": "@ui_hellfire_reload/Image",
            "ObjectivePercentage": "@ui_objective/Text", "HealthText": "@ui_heal/Text",
            "ResumeAudio": "$Ui_Back", "PauseAudio": "$Ui_Popup"}},
        {"type": "LevelInitInfo", "fields": {
            "EntityDataPanel": "@ui_entity_panel", "LevelDescription": "@ui_level_name/Text",
            "ArmorSlider": "@ui_armor/Slider", "DamageSlider": "@ui_damage/Slider", "Speed": "@ui_speed/Slider",
            "armorValue": "@ui_armor_value/Text", "damageValue": "@ui_damage_value/Text",
            "speedValue": "@ui_speed_value/Text",
            "EntityName": "@ui_entity_name/Text", "EntityDesctipyion": "@ui_entity_desc/Text",
            "EnityImage": "@ui_entity_image/Image", "EntityButtonPrefab": "$Briefing_Entity_Button",
            "Parent": "@ui_brief_units"}},
        {"type": "GameResaultUi", "fields": {
            "MissionResaultParent": "@ui_result_panel", "WinUi": "@ui_win", "LooseFreindDieUi": "@ui_lose_friend",
            "LooseLowAmmoUi": "@ui_lose_ammo", "ObjectivePercentage": "@ui_result_objective/Text",
            "TotalRevenue": "@ui_total/Text", "PivotText": "@ui_pivot/Text", "VIPState": "@ui_vip/Text",
            "RewardMultiplierText": "@ui_multiplier/Text",
            "EntityButtonPrefab": "$Result_Entity_Row", "Parent": "@ui_rows",
            "DigitalWipeAudio": "$Glitch_Burst", "WinAudio": "$Position_Reached", "LooseAudio": "$Warning_Beep"}},
        {"type": "GameplayCharacterManager", "fields": {
            "ChangeScopeButton": "@ui_vision/Button",
            "CharacterButtons": [f"@ui_vantage{i}/Button" for i in range(VANTAGE_POINTS)],
            "CharacterImages": [f"@ui_vantage{i}/Image" for i in range(VANTAGE_POINTS)]}},
        {"type": "IndicatorPool", "fields": {"ArrowPrefab": "$Indicator_Arrow", "CanvasRect": "@ui_arrows"}},
        {"type": "IndicatorManagerAdvanced", "fields": {"Radius": 420}},
        {"type": "Compos", "fields": {"radius": 70, "N": "@ui_compass_N", "E": "@ui_compass_E",
                                      "S": "@ui_compass_S", "W": "@ui_compass_W"}},
        {"type": "BattleKeys"},
    ], "children": [focus_canvas()]}


def weapon_fields(uid, copy):
    """The HUD parts a weapon of the drone rig drives: its fire button and ammunition counter,
    inside `copy`, the id of the screens' template copy."""
    return {"shootButton": f"@{copy}.{uid}_button/Button", "AmmoCount": f"@{copy}.ui_{uid}_ammo/Text"}


def objects():
    """The screens' objects, the Battle_Hud template's children. The drone's parts they use
    (hydra70, hellFire, the compass's player) are set by the rig's overrides of its copy."""
    from . import supports
    return [manager(), briefing(), play_hud(), pause_screen(), result_screen(), supports.canvas()]
