-- The banner fades in each time the app has loaded it.
root.alpha = 0
root:tween(0.4, {alpha = 1})
