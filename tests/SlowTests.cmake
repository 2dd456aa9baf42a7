# The longest tests, with rough seconds of a normal build. A ctest run with -j starts the tests
# of highest COST first; a build tree without timings of its own (a clean clone) would otherwise
# start the longest tests last, in suite order, and wait for them alone at the end. Only the
# order matters, so the few longest are enough (a name that is gone is passed over). Suites run
# whole (GAME_TEST_WHOLE_SUITES) run each of these in a process of its own, and the rest of a
# suite in one process, named as the folder (the bare folder names below are the costs of those).
set(GAME_SLOW_TESTS
  app.RunEndToEndTest.ARunFromTheMainPageThroughAMapBackHome 100
  ui.TouchFightTest.AFightIsWonWithTheOnScreenControlsAlone 90
  app.RunEndToEndTest.DeathInTheSecondRoomLeadsHome 75
  app.RunEndToEndTest.TheGridDungeonsStartRoomIsLeftThroughItsDoors 70
  app.RunEndToEndTest.TheGridDungeonsBossRoomOpensAndTheNextFloorIsShown 70
  ui.StorePageShotsTest.EveryPageOpensOverABlurredStillOfTheGame 70
  ui.StoryScenePlayTest.ANewProfileMeetsTheFairyThroughItsStoryAndTheSettingsShow 60
  app.RunEndToEndTest.ARoomWhoseLastMonsterIsAShamanClears 50
  app.RunEndToEndTest.TheEndlessSeaLeftForHomeLetsGoOfItsRooms 50
  app.RunEndToEndTest.TheHomeRoomsUpgradeAltarOpensItsPageWhenWalkedInto 40
  render.AreaEffectTest.ClosingShrinksThePublishedSphereFrom25ToMinus10OverTwoSecondsAndSwitchesItOff 20
  render.IrradianceTest.MapSizeGroupsAndTheLightOfEachSide 15
  render.LowResolutionTest.LayerObjectsAreDrawnSmallAndBlendedOverTheImageAndScanned 13
  render.FogPictureTest.DistanceFogTintsFarGroundAndTheSingleMaterialKeepsItsOwn 12
  # The room surveys take a few seconds here and minutes of the sanitizers' run suite: ranked
  # by their cost there.
  run.RoomCameraTest.NothingOpaqueHidesThePlayerFromAnyYawOfAnyRoom 40
  run.RoomReachTest.MonstersAppearWhereThePlayerCanReachThem 40
  run.RoomReachTest.ClosedDoorGrillesStandInTheirDoorwaysAndStopThePlayer 35
  run.RoomReachTest.TheBoxOfAClearedRoomStandsOnFreeFloor 30
  run.RoomReachTest.TheWalledCrossesCornersAreNotItsFloor 30
  render 30 engine 25 world 22 ui 16 run 15 behaviour 9 combat 8 effects 6 core 5 progression 4
  app 4 tools 3
)
# The same processes' rough seconds under the sanitizers (clang, -O0), where the order differs:
# the room surveys and the end-to-end runs cost most, and whole suites far more than their tests
# alone suggest. Used for COST in place of the list above when suites run whole.
set(GAME_SANITIZER_TEST_COSTS
  run.RoomCameraTest.NothingOpaqueHidesThePlayerFromAnyYawOfAnyRoom 270
  app.RunEndToEndTest.ARunFromTheMainPageThroughAMapBackHome 200
  run 190
  app.RunEndToEndTest.TheGridDungeonsStartRoomIsLeftThroughItsDoors 170
  app.RunEndToEndTest.DeathInTheSecondRoomLeadsHome 165
  app.RunEndToEndTest.TheGridDungeonsBossRoomOpensAndTheNextFloorIsShown 165
  ui 165 tools 160
  ui.StoryScenePlayTest.ANewProfileMeetsTheFairyThroughItsStoryAndTheSettingsShow 110
  world 110 render 105
  app.RunEndToEndTest.ARoomWhoseLastMonsterIsAShamanClears 100
  app.RunEndToEndTest.TheEndlessSeaLeftForHomeLetsGoOfItsRooms 100
  app.RunEndToEndTest.TheHomeRoomsUpgradeAltarOpensItsPageWhenWalkedInto 90
  behaviour 85 engine 85
  run.RoomReachTest.TheWalledCrossesCornersAreNotItsFloor 80
  combat 75
  ui.TouchFightTest.AFightIsWonWithTheOnScreenControlsAlone 70
  run.RoomReachTest.MonstersAppearWhereThePlayerCanReachThem 65
  run.RoomReachTest.ClosedDoorGrillesStandInTheirDoorwaysAndStopThePlayer 60
  run.RoomReachTest.TheBoxOfAClearedRoomStandsOnFreeFloor 55
  ui.StorePageShotsTest.EveryPageOpensOverABlurredStillOfTheGame 30
  effects 25 core 20 progression 15 app 10
)
