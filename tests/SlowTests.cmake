# Read by ctest after the discovered tests. A run with -j starts the tests of highest COST
# first; a build tree without timings of its own (a clean clone) would otherwise start the
# longest tests last, in suite order, and wait for them alone at the end. Rough seconds of a
# normal build; only the order matters, so a list of the few longest is enough (a name that is
# gone is passed over).
set(slow_tests
  app.RunEndToEndTest.ARunFromTheMainPageThroughAMapBackHome 100
  ui.TouchFightTest.AFightIsWonWithTheOnScreenControlsAlone 90
  ui.StoryScenePlayTest.ANewProfileMeetsTheFairyThroughItsStoryAndTheSettingsShow 80
  app.RunEndToEndTest.DeathInTheSecondRoomLeadsHome 75
  ui.StorePageShotsTest.EveryPageOpensOverABlurredStillOfTheGame 70
  render.AreaEffectTest.ClosingShrinksThePublishedSphereFrom25ToMinus10In40StepsAndSwitchesItOff 20
  render.IrradianceTest.MapSizeGroupsAndTheLightOfEachSide 15
  render.LowResolutionTest.LayerObjectsAreDrawnSmallAndBlendedOverTheImageAndScanned 13
  render.FogPictureTest.DistanceFogTintsFarGroundAndTheSingleMaterialKeepsItsOwn 12
)
while(slow_tests)
  list(POP_FRONT slow_tests name cost)
  set_tests_properties(${name} PROPERTIES COST ${cost})
endwhile()
