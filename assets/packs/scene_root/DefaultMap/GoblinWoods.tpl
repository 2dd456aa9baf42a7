{
  "name": "GoblinWoods",
  "components": [{"type": "RoguelikeMap",
    "firstRoom": {"$ref": "Gate"}, "bossRoom": {"$ref": "Throne"},
    "mapProtoList": [{"$ref": "Cross"}, {"$ref": "Hall"}, {"$ref": "Ring"}, {"$ref": "BlockArena"}],
    "mapReward": [{"$ref": "Spring"}], "mapStore": [{"$ref": "Store"}],
    "doorEffect": ["Door_Closed", "Door_Open_Hp", "Door_Open_Resource", "Door_Open_Buff02", "Door_Open_Buff03",
                   "Door_Open_Buff04", "Door_Open_Weapon", "Door_Open_Common", "Door_Open_Buff01", "Door_Open_Store",
                   "Door_Open_Boss"]}],
  "children": [
    {"name": "Sun", "rotation": [52, 35, 0], "components": [
      {"type": "Light", "color": [1.0, 0.94, 0.84, 1], "intensity": 1.1, "shadows": true, "shadowStrength": 0.7,
       "shadowDistance": 30, "ambientColor": [0.46, 0.5, 0.6, 1]}]},
    {"name": "Gate", "template": "Room_Gate", "active": false},
    {"name": "Cross", "template": "Room_Cross", "active": false},
    {"name": "Hall", "template": "Room_Hall", "active": false},
    {"name": "Ring", "template": "Room_Ring", "active": false},
    {"name": "BlockArena", "template": "Room_BlockArena", "active": false},
    {"name": "Spring", "template": "Room_Spring", "active": false},
    {"name": "Store", "template": "Room_Store", "active": false},
    {"name": "Throne", "template": "Room_Throne", "active": false}
  ]
}
