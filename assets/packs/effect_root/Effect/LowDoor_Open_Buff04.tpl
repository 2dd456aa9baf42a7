{
 "name": "LowDoor_Open_Buff04",
 "children": [
  {
   "name": "Door_Open_Buff04",
   "template": "Door_Open_Buff04",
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
