-- The cover drops into its place as the popup opens.
local cover = root.card.cover
local restingY = cover.y
cover.y = restingY - 60
cover:tween(0.6, {y = restingY, ease = "back"})
