{
 "name": "LowDoor_Open_Resource",
 "children": [
  {
   "name": "Door_Open_Resource",
   "template": "Door_Open_Resource",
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
