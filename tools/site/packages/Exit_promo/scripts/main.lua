-- The exit slot: one game of the category that the slot's heading names. Each showing takes the
-- category's next game and leaves the next category for the showing after it.

local STORE = "https://store.example/apps/details?id=app.example."

-- The app reads these for its reports.
newGameName = "Wrenhollow"
RecomondedGame_Name = {"Lantern Lane", "The Sunken Chest"}
TrendingGameGame_Name = {"The Alchemist", "Stargazer"}
LatestGameGame_Name = {"The Last Waltz", "Thirteen Chimes"}

local CATEGORIES = {
  {counter = "newrelease_promo_count", tapped = host.Gplay_btn_clicked_Newrelease,
   firstFrame = 1, ids = {"wrenhollow"}},
  {counter = "Recomanded_promo_count", tapped = host.Gplay_btn_clicked_Recomanded,
   firstFrame = 2, ids = {"lanternlane", "thesunkenchest"}},
  {counter = "Trending_promo_count", tapped = host.Gplay_btn_clicked_Trending,
   firstFrame = 4, ids = {"thealchemist", "stargazer"}},
  {counter = "Latest_promo_count", tapped = host.Gplay_btn_clicked_Latest,
   firstFrame = 6, ids = {"thelastwaltz", "thirteenchimes"}},
}

function getAccessToPromotion()
  local number = (host.promocategory - 1) % #CATEGORIES + 1
  -- On a reward panel the new release has a slot of its own.
  if number == 1 and (host.Dailyreward_promo or host.Levelendreward_promo) then number = 2 end
  local category = CATEGORIES[number]
  local place = host[category.counter] % #category.ids + 1

  root:gotoAndStop(category.firstFrame + place - 1)
  root.offer:on("click", function() category.tapped(STORE .. category.ids[place]) end)
  host[category.counter] = place
  host.promocategory = number % #CATEGORIES + 1
  host.promo_variable_save()
end
