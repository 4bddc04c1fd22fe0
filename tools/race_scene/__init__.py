"""The modules of the race scene generator, tools/make_race_scene.py."""
