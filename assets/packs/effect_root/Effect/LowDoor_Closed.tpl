{
 "name": "LowDoor_Closed",
 "children": [
  {
   "name": "Door_Closed",
   "template": "Door_Closed",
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
