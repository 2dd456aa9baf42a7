{
  "name": "Hit_Critical",
  "children": [
    {"name": "Tint", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.22, "startSpeed": 0,
        "startSize": 1.9, "space": "local", "blend": "alpha", "startColor": "#e01030c0",
        "sizeOverLife": [0.6, 1.1], "colorOverLife": ["#ffffffff", "#ffffff00"]}]},
    {"name": "Flash", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.2, "startSpeed": 0,
        "startSize": 1.8, "space": "local", "startColor": "#fff0e0", "sizeOverLife": [0.4, 1.3],
        "colorOverLife": ["#ffffffff", "#ff304000"]}]},
    {"name": "RingInner", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.22, "startSpeed": 0,
        "startSize": 1.4, "space": "local", "sprite": "ring", "startColor": "#ffe080",
        "sizeOverLife": [0.2, 1], "colorOverLife": ["#ffffffff", "#ffa02000"]}]},
    {"name": "RingOuter", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.35, "startSpeed": 0,
        "startSize": 2.4, "space": "local", "sprite": "ring", "startColor": "#ff3050",
        "sizeOverLife": [0.3, 1], "colorOverLife": ["#ffffffff", "#ff103000"]}]},
    {"name": "Streaks", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 14}], "spread": 180,
        "lifetime": [0.12, 0.22], "startSpeed": [8, 13], "startSize": [0.06, 0.1], "stretch": 0.06,
        "startColor": ["#ffffff", "#ffd060"], "colorOverLife": ["#ffffffff", "#ff4040ff", "#ff102000"]}]},
    {"name": "Embers", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 18}], "spread": 180, "gravity": 0.6,
        "lifetime": [0.4, 0.8], "startSpeed": [2, 5], "startSize": [0.05, 0.09],
        "startColor": ["#ff5040", "#ffb040"], "colorOverLife": ["#ffffffff", "#ffffff00"]}]}
  ]
}
