{
  "name": "Vanish_Smoke",
  "children": [
    {"name": "Puff", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 10}], "spread": 180, "radius": 0.3,
        "lifetime": [0.35, 0.6], "startSpeed": [0.4, 1.0], "startSize": [0.5, 0.8], "gravity": -0.03,
        "sizeOverLife": [0.7, 1.5], "blend": "alpha", "startColor": "#3a3440b0",
        "colorOverLife": ["#ffffffff", "#ffffff00"]}]}
  ]
}
