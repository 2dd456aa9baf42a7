{
 "name": "LowDoor_Open_Hp",
 "children": [
  {
   "name": "Door_Open_Hp",
   "template": "Door_Open_Hp",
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
