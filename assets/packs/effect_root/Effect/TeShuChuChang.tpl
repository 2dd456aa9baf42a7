{
  "name": "TeShuChuChang",
  "children": [
    {"name": "Glow", "position": [0, 0.03, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 3, "startSpeed": 0,
        "startSize": 4.8, "space": "local", "facing": "ground", "startColor": "#6a2ad0",
        "colorOverLife": ["#ffffff00", "#ffffff99", "#ffffff80", "#ffffff80", "#ffffff00"], "blend": "alpha"}]},
    {"name": "Ring", "position": [0, 0.04, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 3, "startSpeed": 0,
        "startSize": 4.4, "space": "local", "facing": "ground", "sprite": "ring", "startColor": "#a070ff",
        "sizeOverLife": [0.5, 1, 1, 1, 1, 1],
        "colorOverLife": ["#ffffff00", "#ffffffff", "#ffffffc0", "#ffffff00"]}]},
    {"name": "Pulse", "position": [0, 0.05, 0], "components": [
      {"type": "ParticleSystem", "duration": 0.5, "loop": true, "bursts": [{"time": 0, "count": 1}],
        "lifetime": 0.6, "startSpeed": 0, "startSize": 4.0, "space": "local", "facing": "ground",
        "sprite": "ring", "startColor": "#b890ff", "sizeOverLife": [1, 0.15],
        "colorOverLife": ["#ffffff00", "#ffffffd0", "#ffffff00"]}]},
    {"name": "Motes", "components": [
      {"type": "ParticleSystem", "duration": 1, "loop": true, "rate": 70,
        "bursts": [{"time": 0, "count": 30}], "shape": "ring", "radius": 1.85, "direction": [0, 1, 0],
        "spread": 6, "lifetime": [0.5, 0.9], "startSpeed": [1.5, 3.5], "startSize": [0.1, 0.22],
        "stretch": 0.06, "startColor": ["#a070ff", "#60d8ff"], "sizeOverLife": [1, 0.2],
        "colorOverLife": ["#ffffffff", "#ffffffff", "#ffffff00"]}]},
    {"name": "Column", "components": [
      {"type": "ParticleSystem", "duration": 1, "loop": true, "rate": 18, "radius": 0.7,
        "direction": [0, 1, 0], "spread": 10, "lifetime": [0.4, 0.7], "startSpeed": [2, 3],
        "startSize": [0.6, 1.0], "startColor": "#6a40ff60", "sizeOverLife": [0.6, 1, 0]}]},
    {"name": "Flash", "position": [0, 0.9, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.35, "startSpeed": 0,
        "startSize": 3, "space": "local", "startColor": "#e4ccff", "sizeOverLife": [0.3, 1],
        "colorOverLife": ["#ffffffff", "#c090ff00"]}]}
  ]
}
