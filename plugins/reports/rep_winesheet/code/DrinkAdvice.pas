function DrinkAdvice(StartYear, EndYear, Year: Integer): Integer;
begin
  if (StartYear = 0) and (EndYear = 0) then
    Result := 0
  else if (StartYear > 0) and (Year < StartYear) then
    Result := 1
  else if (EndYear > 0) and (Year > EndYear) then
    Result := 3
  else
    Result := 2;
end;
