local sum = 0
for i = 1, 10000000 do
  if i % 2 == 0 then
    sum = sum + 3
  else
    sum = sum - 1
  end
end
print(sum)
