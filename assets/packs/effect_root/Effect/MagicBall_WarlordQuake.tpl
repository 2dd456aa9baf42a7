{
  "name": "MagicBall_WarlordQuake",
  "children": [
    {"name": "Mark", "position": [0, 0.03, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.65, "startSpeed": 0,
        "startSize": 3.4, "space": "local", "facing": "ground", "blend": "alpha", "startColor": "#c02a10",
        "colorOverLife": ["#ffffff00", "#ffffff70", "#ffffffa0", "#ffffff00"]}]},
    {"name": "Rim", "position": [0, 0.04, 0], "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.65, "startSpeed": 0,
        "startSize": 3.6, "space": "local", "facing": "ground", "sprite": "ring", "startColor": "#ff7a30",
        "sizeOverLife": [1.2, 1], "colorOverLife": ["#ffffff00", "#ffffffff", "#ffffffff", "#ffffff00"]}]},
    {"name": "Eruption", "components": [
      {"type": "ParticleSystem", "duration": 1.2, "bursts": [{"time": 0.6, "count": 40}], "shape": "ring",
        "radius": 1.2, "direction": [0, 1, 0], "spread": 15, "gravity": 1.2, "lifetime": [0.35, 0.6],
        "startSpeed": [4, 8], "startSize": [0.15, 0.35], "stretch": 0.05,
        "startColor": ["#ffd080", "#ff6020"], "colorOverLife": ["#ffffffff", "#ff8030ff", "#60200000"]}]},
    {"name": "Flash", "position": [0, 0.5, 0], "components": [
      {"type": "ParticleSystem", "duration": 1.2, "bursts": [{"time": 0.6, "count": 1}], "lifetime": 0.3,
        "startSpeed": 0, "startSize": 3.5, "space": "local", "startColor": "#ffb060",
        "sizeOverLife": [0.4, 1.1], "colorOverLife": ["#ffffffff", "#ff602000"]}]},
    {"name": "Dust", "components": [
      {"type": "ParticleSystem", "duration": 1.2, "bursts": [{"time": 0.6, "count": 12}], "shape": "ring",
        "radius": 1.4, "spread": 60, "lifetime": [0.5, 0.8], "startSpeed": [0.5, 1.5], "startSize": [0.6, 1.0],
        "blend": "alpha", "startColor": "#5a4a38a0", "sizeOverLife": [0.6, 1.4],
        "colorOverLife": ["#ffffffff", "#ffffff00"]}]}
  ]
}
