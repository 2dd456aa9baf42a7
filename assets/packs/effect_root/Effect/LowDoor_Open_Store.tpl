{
 "name": "LowDoor_Open_Store",
 "children": [
  {
   "name": "Door_Open_Store",
   "template": "Door_Open_Store",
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
