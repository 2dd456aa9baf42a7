{
  "name": "TrainingGround",
  "children": [
    {
      "name": "Floor",
      "components": [
        {"type": "Model", "model": "Models/Floor/Floor"},
        {"type": "BoxCollider", "size": [24, 1, 24], "center": [0, -0.5, 0]}
      ],
      "children": [
        {"name": "WallNorth", "position": [0, 1, 12.5], "components": [{"type": "BoxCollider", "size": [26, 2, 1]}]},
        {"name": "WallSouth", "position": [0, 1, -12.5], "components": [{"type": "BoxCollider", "size": [26, 2, 1]}]},
        {"name": "WallEast", "position": [12.5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 26]}]},
        {"name": "WallWest", "position": [-12.5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 26]}]}
      ]
    },
    {
      "name": "Sun",
      "rotation": [52, 35, 0],
      "components": [
        {"type": "Light", "color": [1.0, 0.94, 0.84, 1], "intensity": 1.1, "shadows": true, "shadowStrength": 0.7,
         "shadowDistance": 30, "ambientColor": [0.46, 0.5, 0.6, 1]}
      ]
    },
    {
      "name": "Main Camera",
      "components": [
        {"type": "Camera", "fieldOfView": 42, "lensShift": [0, -0.15], "main": true, "clearColor": [0.16, 0.19, 0.26, 1]},
        {"type": "CameraController", "cameraOffset": [0, 6, 9], "yAngle": 0, "storySmoothMoveTime": 1}
      ]
    },
    {
      "name": "Environment",
      "components": [
        {"type": "ScenePrefabEnvironmentSetting", "renderShadows": true, "shadowsDistance": 34,
         "m_FogInfo": {"fogEnable": true, "fogColor": [0.16, 0.19, 0.26, 1], "fogMode": "Linear",
                       "fogStartDistance": 16, "fogEndDistance": 42}}
      ],
      "children": [
        {"name": "Volume", "components": [
          {"type": "PostProcessVolume",
           "bloom": {"threshold": 0.85, "intensity": 0.45, "scatter": 1.5},
           "depthOfField": {"focusDistance": 11, "focusRange": 6, "maxBlur": 0.7}}]}
      ]
    },
    {
      "name": "BakedLighting",
      "components": [
        {"type": "PrefabLightmapData", "m_AmbientColor": [0.46, 0.5, 0.6, 1], "m_AmbientIntensity": 1,
         "m_Lightmaps": ["Textures/Lightmaps/TrainingGround"],
         "m_RendererInfo": [{"renderer": {"$ref": "Floor/Floor"}, "lightmapIndex": 0,
                             "lightmapOffsetScale": [1, 1, 0, 0]}],
         "m_FogInfo": {"fogEnable": true, "fogColor": [0.16, 0.19, 0.26, 1], "fogMode": "Linear",
                       "fogStartDistance": 16, "fogEndDistance": 42}}
      ]
    },
    {
      "name": "Pond",
      "position": [-7, 0.04, 7],
      "components": [
        {"type": "MeshRenderer", "material": "Material/ShallowWater", "castShadows": false, "receiveShadows": false},
        {"type": "ShallowWater", "TravelSpeed": 0.2, "Damping": 0.5,
         "m_CustomOrthographicRender": {"rt_width": 256, "bounds": {"center": [0, 0, 0], "size": [16, 4, 16]},
                                        "renderLayer": [8], "renderIndex": 1, "meshDensity": 1}}
      ]
    },
    {
      "name": "FocusLight",
      "components": [{"type": "AutoForcusLight", "heighOffset": 1, "m_light": {"$ref": "FocusLight/Lamp"}}],
      "children": [
        {"name": "Lamp", "position": [0, 0, 0],
         "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.86, 0.68, 1], "intensity": 0.9, "range": 6}]}
      ]
    },
    {"name": "PlayerStart", "position": [0, 0, -2]},
    {"name": "DummyStart", "position": [0, 0, 3], "components": [{"type": "AvatarSpawnPoint", "avatarID": 1200}]},
    {"name": "MonsterStart_0", "position": [-6, 0, 8],
     "components": [{"type": "AvatarSpawnPoint", "avatarID": 2001, "hostileToPlayer": true}]},
    {"name": "MonsterStart_1", "position": [0, 0, 9],
     "components": [{"type": "AvatarSpawnPoint", "avatarID": 2002, "hostileToPlayer": true}]},
    {"name": "MonsterStart_2", "position": [6, 0, 8],
     "components": [{"type": "AvatarSpawnPoint", "avatarID": 2003, "hostileToPlayer": true}]}
  ]
}
