{
 "name": "LowDoor_Open_Common",
 "children": [
  {
   "name": "Door_Open_Common",
   "template": "Door_Open_Common",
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
