{
 "name": "LowDoor_Open_Weapon",
 "children": [
  {
   "name": "Door_Open_Weapon",
   "template": "Door_Open_Weapon",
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
