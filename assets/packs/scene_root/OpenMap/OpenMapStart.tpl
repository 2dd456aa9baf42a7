{
 "name": "OpenMapStart",
 "components": [
  {
   "type": "VantorLikeGameLauncher",
   "firstMapPath": "OpenMap/VantorMap01"
  },
  {
   "type": "VantorLikeGameFlow"
  }
 ]
}
