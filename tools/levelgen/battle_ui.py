"""The battle's screens placed in every battle scene: HUD, briefing, pause and result."""


def objects():
    return []
