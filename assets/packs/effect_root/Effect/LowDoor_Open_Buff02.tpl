{
 "name": "LowDoor_Open_Buff02",
 "children": [
  {
   "name": "Door_Open_Buff02",
   "template": "Door_Open_Buff02",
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
