{
  "name": "Tips_attack",
  "children": [
    {"name": "Tint", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}, {"time": 0.45, "count": 1}],
        "lifetime": 0.35, "startSpeed": 0, "startSize": 1.0, "space": "local", "blend": "alpha",
        "startColor": "#ff2a10c0", "sizeOverLife": [0.3, 1.0], "colorOverLife": ["#ffffffff", "#ffffff00"]}]},
    {"name": "Flash", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}, {"time": 0.45, "count": 1}],
        "lifetime": 0.35, "startSpeed": 0, "startSize": 1.1, "space": "local", "startColor": "#ffb080",
        "sizeOverLife": [0.3, 1, 0.6], "colorOverLife": ["#ffffffff", "#ff3b1fff", "#ff200000"]}]},
    {"name": "Ring", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}, {"time": 0.45, "count": 1}],
        "lifetime": 0.35, "startSpeed": 0, "startSize": 1.3, "space": "local", "sprite": "ring",
        "startColor": "#ff4020", "sizeOverLife": [1.4, 0.5],
        "colorOverLife": ["#ffffff00", "#ffffffff", "#ffffff00"]}]},
    {"name": "Glint", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 6}], "spread": 180, "lifetime": [0.15, 0.3],
        "startSpeed": [2.5, 4], "startSize": 0.07, "stretch": 0.06, "startColor": "#ffd0a0",
        "colorOverLife": ["#ffffffff", "#ff602000"]}]}
  ]
}
