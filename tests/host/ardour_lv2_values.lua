-- What Ardour shows of the LV2 plug-in's parameters, run by ardour7-lua in two processes:
--   ardour7-lua ardour_lv2_values.lua create FOLDER   a session with a MIDI track holding the
--       plug-in; a fresh instance shows the first preset's values; the host sets Cutoff and
--       Chorus; the session is saved, with every value shown written to FOLDER/shown.txt
--   ardour7-lua ardour_lv2_values.lua reopen FOLDER   the session again: every value as saved,
--       right after loading and after blocks have run; then the host loads the preset "Init"
-- Prints "ok"/"FAIL" lines and a closing "N passed, N failed"; exits 1 on a failure.

local pluginUri = "https://kestrinaudio.example/plugins/TavlinV2"

-- label = { the fresh instance's value (the first preset, "Init"), the value the host sets }
local checked = {
    ["Cutoff"]         = { 20000, 800 },
    ["Chorus Enabled"] = { 0, 1 },
    ["Attack"]         = { 0.005 },
    ["Release"]        = { 0.08 },
    ["Resonance"]      = { 0.01 },
    ["Gain"]           = { 1 },
    ["Chorus Rate"]    = { 0.35 },
    ["Chorus Depth"]   = { 0.45 },
    ["Filter Mode"]    = { 0 },
}

local mode, folder = arg[1], arg[2]
local passed, failed = 0, 0

local function say (text) print (text) io.stdout:flush () end

local function check (ok, what)
    if ok then passed = passed + 1 else failed = failed + 1 end
    say ((ok and "  ok    " or "  FAIL  ") .. what)
end

local function near (a, b) return a ~= nil and b ~= nil and math.abs (a - b) <= 1e-4 * math.max (1, math.abs (b)) end

-- The plug-in's input controls by label, in port order.
local function controls (insert)
    local plugin, result = insert:plugin (0), {}
    for port = 0, plugin:parameter_count () - 1 do
        if plugin:parameter_is_control (port) and plugin:parameter_is_input (port) then
            local control = insert:to_automatable ():automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, port), false)
            result[#result + 1] = { label = plugin:parameter_label (port), control = control }
        end
    end
    return result
end

local function shown (insert)
    local values = {}
    for _, c in ipairs (controls (insert)) do values[c.label] = c.control:get_value () end
    return values
end

local function checkTable (insert, column, when)
    local values, wrong = shown (insert), {}
    for label, expected in pairs (checked) do
        local want = expected[column] or expected[1]
        if not near (values[label], want) then wrong[#wrong + 1] = label .. " " .. tostring (values[label]) .. " (expected " .. want .. ")" end
    end
    check (#wrong == 0, "the listed parameters read their values " .. when .. (#wrong > 0 and ": " .. table.concat (wrong, ", ") or ""))
end

local function runBlocks () ARDOUR.LuaAPI.usleep (400000) end

-- The plug-in's own record of its sound, as Ardour saved it: the framework's base64 text
-- ("<bytes>.<characters>", six bits a character, least significant first) in the state file.
local function savedRecord ()
    local list = io.popen ("ls -t '" .. folder .. "/session/plugins/'*/state*/state.ttl 2>/dev/null")
    local path = list:read ("l")
    list:close ()
    if not path then return nil end
    local file = io.open (path)
    local text = file:read ("a")
    file:close ()
    local encoded = text:match (":StateString>%s+\"(%d+%.[^\"]*)\"")
    if not encoded then return nil end
    local size, characters = encoded:match ("(%d+)%.(.*)")
    local alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    local bytes, bit = {}, 0
    for i = 1, tonumber (size) do bytes[i] = 0 end
    for i = 1, #characters do
        local value = alphabet:find (characters:sub (i, i), 1, true) - 1
        for b = 0, 5 do
            local byte = bit // 8 + 1
            if byte <= #bytes and (value >> b) & 1 == 1 then bytes[byte] = bytes[byte] | (1 << (bit % 8)) end
            bit = bit + 1
        end
    end
    return string.char (table.unpack (bytes))
end

local function theInsert ()
    for route in Session:get_routes ():iter () do
        local track = route:to_track ()
        if not track:isnil () and not track:the_instrument ():isnil () then return track:the_instrument ():to_insert () end
    end
end

AudioEngine:set_backend ("None (Dummy)", "", "")

if mode == "create" then
    create_session (folder .. "/session", "session", 48000)
    local info = ARDOUR.LuaAPI.new_plugin_info (pluginUri, ARDOUR.PluginType.LV2)
    check (not info:isnil (), "Ardour finds the LV2 plug-in")
    if info:isnil () then say (passed .. " passed, " .. failed .. " failed") os.exit (1) end
    Session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
                            true, info, nil, nil, 1, "Synth", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
    local insert = theInsert ()
    check (#controls (insert) >= 47, "the track's plug-in has " .. #controls (insert) .. " input controls")
    checkTable (insert, 1, "on a fresh instance")
    runBlocks ()
    checkTable (insert, 1, "on a fresh instance after blocks have run")

    for _, c in ipairs (controls (insert)) do
        if checked[c.label] and checked[c.label][2] then c.control:set_value (checked[c.label][2], PBD.GroupControlDisposition.NoGroup) end
    end
    runBlocks ()
    Session:save_state ("", false, false, false)

    local record = savedRecord ()
    check (record ~= nil and #record >= 224, "Ardour saved the plug-in's state record")
    if record then
        check (near (string.unpack ("<f", record, 30), 800) and string.byte (record, 185) == 1,
               "the plug-in holds Cutoff 800 and Chorus on, as the host set them")
    end

    local out = io.open (folder .. "/shown.txt", "w")
    for label, value in pairs (shown (insert)) do out:write (label, "\t", string.format ("%.9g", value), "\n") end
    out:close ()
    checkTable (insert, 2, "after the host set them")
    close_session ()
elseif mode == "reopen" then
    load_session (folder .. "/session", "session")
    local insert = theInsert ()
    local saved = {}
    for line in io.lines (folder .. "/shown.txt") do
        local label, value = line:match ("^(.-)\t(.*)$")
        saved[label] = tonumber (value)
    end

    local function checkAll (when)
        local values, wrong, count = shown (insert), {}, 0
        for label, value in pairs (saved) do
            count = count + 1
            if not near (values[label], value) then wrong[#wrong + 1] = label .. " " .. tostring (values[label]) .. " (saved " .. value .. ")" end
        end
        check (count >= 47 and #wrong == 0, "all " .. count .. " controls read their saved values " .. when .. (#wrong > 0 and ": " .. table.concat (wrong, ", ") or ""))
    end

    checkAll ("right after loading")
    checkTable (insert, 2, "right after loading")
    runBlocks ()
    checkAll ("after blocks have run")

    local plugin = insert:plugin (0)
    local preset = plugin:preset_by_label ("Init")
    check (preset ~= nil and preset.valid, "the host lists the preset \"Init\"")
    if preset and preset.valid then
        plugin:load_preset (preset)
        checkTable (insert, 1, "after the host loads \"Init\"")
        runBlocks ()
        checkTable (insert, 1, "after loading \"Init\" and running blocks")
        Session:save_state ("", false, false, false)
        local record = savedRecord ()
        check (record ~= nil and near (string.unpack ("<f", record, 30), 20000) and string.byte (record, 185) == 0,
               "the plug-in holds Init's Cutoff and Chorus again")
    end
    close_session ()
end

say (passed .. " passed, " .. failed .. " failed")
os.exit (failed == 0 and 0 or 1)
