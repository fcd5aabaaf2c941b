-- wrk script: the app-parameter document as the game fetches it (form post, empty user id).
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "appli_id=" .. (os.getenv("VP_APPLI_ID") or "1042") ..
           "&access_key=" .. (os.getenv("VP_ACCESS_KEY") or "Dv7kQ2mX9pL4sR8t") .. "&user_id="
