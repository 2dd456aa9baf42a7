{
  "name": "SlashRender",
  "components": [{"type": "SlashRender", "showTime": 0.3}],
  "children": [
    {"name": "StreakRight", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.14, "startSpeed": 7,
        "direction": [1, 0, 0], "spread": 0, "startSize": 0.14, "stretch": 0.22, "space": "local",
        "startColor": "#fff4d8", "sizeOverLife": [1, 0.4], "colorOverLife": ["#ffffffff", "#ffc06000"]}]},
    {"name": "StreakLeft", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.14, "startSpeed": 7,
        "direction": [-1, 0, 0], "spread": 0, "startSize": 0.14, "stretch": 0.22, "space": "local",
        "startColor": "#fff4d8", "sizeOverLife": [1, 0.4], "colorOverLife": ["#ffffffff", "#ffc06000"]}]},
    {"name": "Glow", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.2, "startSpeed": 0,
        "startSize": 1.1, "space": "local", "startColor": "#ffd890", "sizeOverLife": [0.5, 1.2],
        "colorOverLife": ["#ffffffff", "#ff804000"]}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 14}], "direction": [1, 0, 0], "spread": 25,
        "lifetime": [0.15, 0.3], "startSpeed": [3, 7], "startSize": [0.04, 0.08], "stretch": 0.04,
        "startColor": ["#ffffff", "#ffe0a0"], "colorOverLife": ["#ffffffff", "#ff902000"]}]}
  ]
}
