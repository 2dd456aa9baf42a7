{
  "name": "PropertyUp",
  "children": [
    {"name": "Glow", "position": [0, 0.03, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 1.6, "startSpeed": 0,
        "startSize": 2.4, "space": "local", "facing": "ground", "startColor": "#ffb020",
        "colorOverLife": ["#ffffff00", "#ffffff80", "#ffffff60", "#ffffff00"], "blend": "alpha"}]},
    {"name": "Ring", "position": [0, 0.04, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}, {"time": 0.25, "count": 1}],
        "lifetime": 0.7, "startSpeed": 0, "startSize": 2.6, "space": "local", "facing": "ground",
        "sprite": "ring", "startColor": "#ffe08a", "sizeOverLife": [0.2, 1],
        "colorOverLife": ["#ffffffff", "#ffb03000"]}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "duration": 1, "rate": 30, "bursts": [{"time": 0, "count": 24}],
        "shape": "ring", "radius": 0.55, "direction": [0, 1, 0], "spread": 8, "gravity": -0.1,
        "lifetime": [0.6, 1.1], "startSpeed": [2, 3.6], "startSize": [0.08, 0.16], "stretch": 0.08,
        "startColor": ["#fff2a0", "#ffc040"], "colorOverLife": ["#ffffffff", "#ffffffff", "#ffffff00"]}]},
    {"name": "Aura", "position": [0, 1, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.5, "startSpeed": 0,
        "startSize": 2.2, "space": "local", "startColor": "#fff0b0", "sizeOverLife": [0.5, 1.1],
        "colorOverLife": ["#ffffffd0", "#ffb04000"]}]}
  ]
}
