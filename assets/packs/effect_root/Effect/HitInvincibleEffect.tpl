{
  "name": "HitInvincibleEffect",
  "children": [
    {"name": "Tint", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.2, "startSpeed": 0,
        "startSize": 1.3, "space": "local", "blend": "alpha", "startColor": "#3a9cffb0",
        "sizeOverLife": [0.6, 1.1], "colorOverLife": ["#ffffffff", "#ffffff00"]}]},
    {"name": "Flash", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.18, "startSpeed": 0,
        "startSize": 1.2, "space": "local", "startColor": "#d8f4ff", "sizeOverLife": [0.5, 1.2],
        "colorOverLife": ["#ffffffff", "#80d0ff00"]}]},
    {"name": "Shield", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.3, "startSpeed": 0,
        "startSize": 1.4, "space": "local", "sprite": "ring", "startColor": "#60c0ff",
        "sizeOverLife": [0.4, 1.2], "colorOverLife": ["#ffffffff", "#4090ff00"]}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 16}], "spread": 180, "gravity": 0.8,
        "lifetime": [0.2, 0.45], "startSpeed": [4, 8], "startSize": [0.05, 0.09], "stretch": 0.05,
        "startColor": ["#ffffff", "#bfe8ff"], "colorOverLife": ["#ffffffff", "#ffe080ff", "#ff903000"]}]}
  ]
}
