{
  "name": "MagicBall_ShamanBoltHit",
  "children": [
    {"name": "Burst", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.25, "startSpeed": 0,
        "startSize": 1.3, "space": "local", "startColor": "#c8ff90", "sizeOverLife": [0.4, 1.2],
        "colorOverLife": ["#ffffffff", "#40c03000"]}]},
    {"name": "Splash", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 18}], "spread": 70, "gravity": 0.6,
        "lifetime": [0.2, 0.45], "startSpeed": [2.5, 5], "startSize": [0.06, 0.12], "stretch": 0.04,
        "startColor": ["#e0ffb0", "#60e040"], "colorOverLife": ["#ffffffff", "#80ff60ff", "#20a01000"]}]}
  ]
}
