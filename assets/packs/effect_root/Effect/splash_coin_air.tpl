{
  "name": "splash_coin_air",
  "children": [
    {"name": "DeathFocus", "components": [
      {"type": "ZoomBlur", "focusPower": 7, "focusDetail": 6, "focusScreenPosition": [0.5, 0.5], "referenceResolutionX": 1334}]},
    {"name": "Coins", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 26}], "direction": [0, 1, 0], "spread": 45,
        "gravity": 1, "lifetime": [0.9, 1.3], "startSpeed": [7, 12], "startSize": [0.3, 0.42],
        "blend": "alpha", "sprite": "disc", "startColor": ["#ffd23a", "#ffb21e"],
        "colorOverLife": ["#ffffffff", "#ffffffff", "#ffffffff", "#ffffff00"]}]},
    {"name": "Shine", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 16}], "direction": [0, 1, 0], "spread": 45,
        "gravity": 1, "lifetime": [0.5, 0.9], "startSpeed": [6, 11], "startSize": [0.2, 0.3],
        "stretch": 0.04, "startColor": "#fff6b0", "colorOverLife": ["#ffffffff", "#ffffff00"]}]},
    {"name": "Pop", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.25, "startSpeed": 0,
        "startSize": 2.5, "space": "local", "startColor": "#ffe070", "sizeOverLife": [0.5, 1.2],
        "colorOverLife": ["#ffffffff", "#ffc03000"]}]}
  ]
}
