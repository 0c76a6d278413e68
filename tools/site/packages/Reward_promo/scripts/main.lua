-- The reward slot: the newest games, the next one at each showing.

local STORE = "https://store.example/apps/details?id=app.example."
local GAMES = {
  {name = "Wrenhollow", id = "wrenhollow"},
  {name = "Owl Hollow", id = "owlhollow"},
  {name = "Midnight Express", id = "midnightexpress"},
}

function getAccessToPromotion()
  local place = (host.Rewardnewrelease_promo_count - 1) % #GAMES + 1
  newGameName = GAMES[place].name
  root:gotoAndStop(place)
  root.offer:on("click", function()
    host.RewardGplay_btn_clicked_Newrelease(STORE .. GAMES[place].id)
  end)
  host.Rewardnewrelease_promo_count = place % #GAMES + 1
  host.Rewardpromo_variable_save()
end
