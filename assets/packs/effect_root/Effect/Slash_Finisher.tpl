{
  "name": "Slash_Finisher",
  "children": [
    {"name": "Arc", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 36}], "shape": "ring", "radius": 1.4,
        "direction": [0, 1, 0], "spread": 0, "lifetime": [0.18, 0.3], "startSpeed": 0.3, "startSize": [0.18, 0.3],
        "space": "local", "startColor": ["#fff2d0", "#a0d8ff"], "sizeOverLife": [1, 0.3],
        "colorOverLife": ["#ffffffff", "#80c0ff00"]}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 20}], "shape": "ring", "radius": 1.2,
        "direction": [0, 1, 0], "spread": 90, "lifetime": [0.2, 0.4], "startSpeed": [2, 4], "startSize": [0.04, 0.07],
        "stretch": 0.05, "gravity": 0.5, "startColor": ["#ffffff", "#ffe0a0"],
        "colorOverLife": ["#ffffffff", "#ff902000"]}]}
  ]
}
