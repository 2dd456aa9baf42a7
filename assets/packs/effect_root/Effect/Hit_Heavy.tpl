{
  "name": "Hit_Heavy",
  "children": [
    {"name": "Dust", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 6}], "spread": 180, "gravity": -0.05,
        "lifetime": [0.4, 0.7], "startSpeed": [0.6, 1.4], "startSize": [0.5, 0.8],
        "sizeOverLife": [0.6, 1.5], "blend": "alpha", "startColor": "#6a5a48aa",
        "colorOverLife": ["#ffffffff", "#ffffff00"]}]},
    {"name": "Tint", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.2, "startSpeed": 0,
        "startSize": 1.5, "space": "local", "blend": "alpha", "startColor": "#ff6a10c0",
        "sizeOverLife": [0.6, 1.1], "colorOverLife": ["#ffffffff", "#ffffff00"]}]},
    {"name": "Flash", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.18, "startSpeed": 0,
        "startSize": 1.6, "space": "local", "startColor": "#ffe6c0", "sizeOverLife": [0.5, 1.2],
        "colorOverLife": ["#ffffffff", "#ff803000"]}]},
    {"name": "Ring", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.25, "startSpeed": 0,
        "startSize": 2.0, "space": "local", "sprite": "ring", "startColor": "#ffb050",
        "sizeOverLife": [0.25, 1], "colorOverLife": ["#ffffffff", "#ff602000"]}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 24}], "spread": 180, "gravity": 1,
        "lifetime": [0.2, 0.45], "startSpeed": [4, 9], "startSize": [0.05, 0.1], "stretch": 0.05,
        "startColor": ["#ffffff", "#ffd080"], "colorOverLife": ["#ffffffff", "#ffa030ff", "#ff401000"]}]}
  ]
}
