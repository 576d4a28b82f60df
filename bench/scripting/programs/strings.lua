local s = ""
for i = 1, 10000 do
  s = s .. "abcdefghij"
end
s = s .. "needle"
local count = 0
for i = 1, #s do
  if string.sub(s, i, i) == "e" then
    count = count + 1
  end
end
print(count .. " " .. string.find(s, "needle", 1, true))
