{
 "name": "LowDoor_Open_Buff01",
 "children": [
  {
   "name": "Door_Open_Buff01",
   "template": "Door_Open_Buff01",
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
