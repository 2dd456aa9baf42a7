{
 "name": "LowDoor_Open_Buff03",
 "children": [
  {
   "name": "Door_Open_Buff03",
   "template": "Door_Open_Buff03",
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
