{
 "name": "LowDoor_Open_Boss",
 "children": [
  {
   "name": "Door_Open_Boss",
   "template": "Door_Open_Boss",
   "position": [
    0,
    0,
    0.35
   ],
   "rotation": [
    0,
    180,
    0
   ]
  }
 ]
}
