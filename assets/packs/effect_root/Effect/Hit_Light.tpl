{
  "name": "Hit_Light",
  "children": [
    {"name": "Tint", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.12, "startSpeed": 0,
        "startSize": 0.8, "space": "local", "blend": "alpha", "startColor": "#ff8a2ab0",
        "sizeOverLife": [0.6, 1.1], "colorOverLife": ["#ffffffff", "#ffffff00"]}]},
    {"name": "Flash", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.14, "startSpeed": 0,
        "startSize": 0.9, "space": "local", "startColor": "#fff0d0", "sizeOverLife": [0.6, 1.1],
        "colorOverLife": ["#ffffffff", "#ffa04000"]}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 12}], "spread": 180, "gravity": 0.5,
        "lifetime": [0.15, 0.3], "startSpeed": [3.5, 6], "startSize": [0.05, 0.08], "stretch": 0.05,
        "startColor": ["#fff4d0", "#ffc060"], "colorOverLife": ["#ffffffff", "#ff9a30ff", "#ff501000"]}]}
  ]
}
