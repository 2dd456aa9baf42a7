{
 "name": "OmbrelStart",
 "components": [
  {
   "type": "OmbrelLikeLauncher"
  },
  {
   "type": "OmbrelDungeonFlow"
  }
 ]
}
