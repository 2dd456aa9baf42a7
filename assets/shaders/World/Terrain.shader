{
  "queue": 2000,
  "keywords": ["_NORMALMAP"],
  "properties": {
    "_HeighInfo": [1, 1, 1, 0],
    "_FbmInfo0": [0, 0, 1, 2],
    "_FbmInfo1": [0, 0, 0.5, 2],
    "_FbmInfo2": [0, 0, 0.5, 2],
    "_Octave0_ST": [0, 0, 0.05, 0.05],
    "_TileSize": 5,
    "_GrassColor": [0.36, 0.55, 0.22, 1],
    "_RockColor": [0.47, 0.44, 0.40, 1],
    "_RidgeFactor": 1,
    "_worldScaleFactor": 1,
    "mapSize": 0,
    "_UseVirtualTexture": 0,
    "_EnableNormalMap": 0,
    "_BumpMap": "normal",
    "_BumpMap_ST": [0.25, 0.25, 0, 0],
    "_BumpScale": 1
  },
  "passes": [
    {"lightMode": "Forward", "program": "World/Terrain.glsl"}
  ]
}
