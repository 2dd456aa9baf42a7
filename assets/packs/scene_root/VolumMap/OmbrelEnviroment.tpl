{
 "name": "OmbrelEnviroment",
 "children": [
  {
   "name": "Sun",
   "rotation": [
    58,
    150,
    0
   ],
   "components": [
    {
     "type": "Light",
     "color": [
      1.0,
      0.9,
      0.76,
      1
     ],
     "intensity": 1.1,
     "shadows": true,
     "shadowStrength": 0.6,
     "shadowDistance": 40,
     "ambientColor": [
      0.46,
      0.44,
      0.48,
      1
     ]
    }
   ]
  }
 ]
}
